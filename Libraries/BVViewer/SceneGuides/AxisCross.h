#pragma once

#include "BVViewer/Api/NodeDescriptions.h"
#include "BVViewer/Export.h"

#include <osg/MatrixTransform>
#include <osgText/Font>

namespace bv::viewer {

/// Three labelled arrows of length 1, which a corner of the viewer shows for orientation. Hidden at first.
class BV_VIEWER_EXPORT AxisCross {
public:
    AxisCross(osg::Group* parent, osgText::Font* font);

    AxisCross(const AxisCross&) = delete;
    AxisCross& operator=(const AxisCross&) = delete;

    bool isVisible() const { return m_visible; }
    void setVisible(bool visible);
    /// Follows the settings.
    void refresh();
    void setLabelColor(double red, double green, double blue);
    /// Takes the rotation only. With any matrix but the identity, the labels are primed.
    void setTransformation(osg::Matrixd matrix);

private:
    static void addArrow(osg::Geode& geode, const osg::Vec4& color);
    void addLabel(osg::Geode& geode, const std::string& label) const;

    osg::ref_ptr<osg::MatrixTransform> m_transform = new osg::MatrixTransform;
    osg::ref_ptr<osgText::Font> m_font;
    Rgb m_labelColor;
    bool m_visible = false;
    bool m_identity = true;
};

} // namespace bv::viewer
