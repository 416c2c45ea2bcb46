#pragma once

#include "BVViewer/Export.h"
#include "BVViewer/Model/ColorScale.h"

#include <osg/Camera>
#include <osg/Geode>
#include <osg/Geometry>
#include <osgText/Text>

namespace bv::viewer {

/// What a viewer draws flat over its scene, in the widget's pixels from the lower left corner.
class BV_VIEWER_EXPORT ViewerOverlays {
public:
    /// A null font stands for the built-in one.
    ViewerOverlays(osg::ref_ptr<osgText::Font> font, int width, int height);

    static osg::ref_ptr<osg::Geometry> createRectangle(const osg::Vec2& corner, float width, float height,
                                                       const osg::Vec4& color);

    osg::Camera* getCamera() const { return m_hudCamera.get(); }
    void updateOverlayPositions(int width, int height);

    /// For the colour scale. The boxes are always black on light.
    void setColors(const osg::Vec4& background, const osg::Vec4& foreground);

    /// Null hides the scale.
    void setColorScale(const ColorScale* scale);
    /// Where the scale, its labels and its veil lie; invalid while none is shown.
    osg::BoundingBox getColorScaleBounds() const;

    // An empty text removes its box. Those that return a flag tell whether the text has changed.

    /// The bar across the top.
    const std::string& getInstructionMessage() const { return m_instructionBox.content; }
    void setInstructionMessage(const std::string& text);

    /// The box in the lower right corner.
    const std::string& getInfoText() const { return m_infoBox.content; }
    bool setInfoText(const std::string& text);

    /// The box below the pointer.
    const std::string& getCursorText() const { return m_cursorTextBox.content; }
    bool setCursorText(const std::string& text, double pointerX, double pointerY);

private:
    /// A text on a translucent rectangle. It stays in the scene, and is changed in place.
    struct TextBox {
        bool setContent(const std::string& newContent);
        void place(const osg::Vec2& anchor);
        void setBackground(const osg::Vec2& centre, const osg::Vec2& size);
        osg::Vec2 getTextSize() const;

        std::string content;
        osg::ref_ptr<osg::Geode> node;
        osg::ref_ptr<osg::Geometry> background;
        osg::ref_ptr<osgText::Text> text;
    };

    static osg::ref_ptr<osg::Camera> createHudCamera();
    TextBox createTextBox(const osg::Vec4& color, osgText::Text::AlignmentType alignment);
    osg::ref_ptr<osgText::Text> createText(const osg::Vec2& position, const osg::Vec4& color, const std::string& text,
                                           float size, osgText::Text::AlignmentType alignment) const;
    static std::string formatNumber(double value, int precision);

    void placeInstructionBox();
    void placeInfoBox();
    void rebuildColorScale();
    void addScaleLabels(const osg::Vec2& barCorner);

    osg::ref_ptr<osgText::Font> m_font;
    osg::ref_ptr<osg::Camera> m_hudCamera = createHudCamera();
    osg::Vec2 m_size;
    osg::Vec4 m_backgroundColor{1, 1, 1, 1};
    osg::Vec4 m_overlayColor{0, 0, 0, 1};

    ColorScale m_storedColorScale;
    osg::ref_ptr<osg::Geode> m_colorScaleOverlay = new osg::Geode;
    TextBox m_instructionBox;
    TextBox m_infoBox;
    TextBox m_cursorTextBox;
};

} // namespace bv::viewer
