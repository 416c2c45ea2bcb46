/*
 * Draws message boxes and a colour scale flat over the 3D scene, through a camera of its own that
 * renders after it. Text boxes are made once, then hidden, refilled and moved in place, while the
 * colour scale is rebuilt from a stored copy whenever its data, the colours or the view size
 * change. A resize has to store the new size before anything is placed, as the placing reads it.
 * Children are painted in the order of adding, which puts the scale lowest and the pointer's box
 * on top.
 */
#include "BVViewer/Widget/ViewerOverlays.h"

#include "BVSystem/Text/NumberText.h"
#include "BVViewer/Settings/ViewerSettings.h"

#include <osg/BlendFunc>

#include <algorithm>

namespace bv::viewer {

namespace {

constexpr float overlayTextSize = 15;
constexpr float messageBarHeight = 30;
constexpr float largestScaleBarHeight = 300;
constexpr float smallestScaleBarHeight = 60;
/// Above the bar: the message bar and the legend's title. Below it: half a label and the veil's margin.
constexpr float roomAboveScaleBar = 60;
constexpr float roomBelowScaleBar = 25;

/// A view too low for the whole bar gets a shorter one, so that its lowest label is not cut.
float scaleBarHeightIn(float viewHeight)
{
    // A view 600 high gets the full 300, one of 300 gets 300 - 85 = 215, and one of 100 would be
    // left with 15 and gets 60.
    return std::clamp(viewHeight - roomAboveScaleBar - roomBelowScaleBar, smallestScaleBarHeight,
                      largestScaleBarHeight);
}
constexpr float scaleBarWidth = 45;

void setCorners(osg::Geometry& rectangle, const osg::Vec2& corner, float width, float height)
{
    const osg::Vec3 origin(corner, 0);
    const osg::Vec3 corners[] = {origin, origin + osg::Vec3(width, 0, 0), origin + osg::Vec3(width, height, 0),
                                 origin + osg::Vec3(0, height, 0)};
    rectangle.setVertexArray(new osg::Vec3Array(4, corners));
}

} // namespace

ViewerOverlays::ViewerOverlays(osg::ref_ptr<osgText::Font> font, int width, int height) : m_font(std::move(font))
{
    const osg::Vec4 noteColor(1, 0.95f, 0.62f, 0.8f);
    m_hudCamera->addChild(m_colorScaleOverlay);
    m_instructionBox = createTextBox(noteColor, osgText::Text::CENTER_CENTER);
    m_infoBox = createTextBox(noteColor, osgText::Text::RIGHT_BOTTOM);
    m_cursorTextBox = createTextBox({1, 1, 1, 0.6f}, osgText::Text::CENTER_CENTER);
    updateOverlayPositions(width, height);
}

osg::ref_ptr<osg::Camera> ViewerOverlays::createHudCamera()
{
    const osg::ref_ptr camera = new osg::Camera;
    // Ignores the scene camera's matrices, so that turning or zooming the scene leaves the
    // overlays where they are.
    camera->setReferenceFrame(osg::Transform::ABSOLUTE_RF);
    camera->setComputeNearFarMode(osg::Camera::DO_NOT_COMPUTE_NEAR_FAR);
    // Only depth is cleared; clearing colour too would wipe out the scene that has just been
    // drawn.
    camera->setClearMask(GL_DEPTH_BUFFER_BIT);
    camera->setAllowEventFocus(false);
    camera->setRenderOrder(osg::Camera::POST_RENDER);

    // What comes later lies on top.
    osg::StateSet* const state = camera->getOrCreateStateSet();
    // The override keeps children from choosing a bin of their own, such as the depth-sorted one
    // for transparent things, which would lose this order.
    state->setRenderBinDetails(0, "TraversalOrderBin", osg::StateSet::OVERRIDE_RENDERBIN_DETAILS);
    state->setMode(GL_DEPTH_TEST, osg::StateAttribute::OFF);
    state->setMode(GL_LIGHTING, osg::StateAttribute::OFF);
    state->setAttributeAndModes(new osg::BlendFunc);
    return camera;
}

osg::ref_ptr<osg::Geometry> ViewerOverlays::createRectangle(const osg::Vec2& corner, float width, float height,
                                                            const osg::Vec4& color)
{
    const osg::ref_ptr rectangle = new osg::Geometry;
    ViewerSettings::instance().applyTo(*rectangle);
    setCorners(*rectangle, corner, width, height);
    rectangle->setColorArray(new osg::Vec4Array(1, &color), osg::Array::BIND_OVERALL);
    rectangle->addPrimitiveSet(new osg::DrawArrays(GL_QUADS, 0, 4));
    return rectangle;
}

osg::ref_ptr<osgText::Text> ViewerOverlays::createText(const osg::Vec2& position, const osg::Vec4& color,
                                                       const std::string& text, float size,
                                                       osgText::Text::AlignmentType alignment) const
{
    const osg::ref_ptr label = new osgText::Text;
    label->setFont(m_font);
    label->setCharacterSize(size);
    // Glyphs of twice their size stay sharp on dense screens, and are still legible when scaled down.
    label->setFontResolution(32, 32);
    label->setAxisAlignment(osgText::Text::XY_PLANE);
    label->setAlignment(alignment);
    label->setPosition({position, 0});
    label->setColor(color);
    label->setLineSpacing(0.25);
    label->setText(text, osgText::String::ENCODING_UTF8);
    return label;
}

std::string ViewerOverlays::formatNumber(double value, int precision)
{
    return NumberText::toGeneral(value, precision);
}

ViewerOverlays::TextBox ViewerOverlays::createTextBox(const osg::Vec4& color, osgText::Text::AlignmentType alignment)
{
    TextBox box{{},
                new osg::Geode,
                createRectangle({}, 0, 0, color),
                createText({}, {0, 0, 0, 1}, {}, overlayTextSize, alignment)};
    box.node->addDrawable(box.background);
    box.node->addDrawable(box.text);
    // Matches the empty content: setting an empty text first changes nothing and returns early, so
    // the box has to start hidden.
    box.node->setNodeMask(0);
    m_hudCamera->addChild(box.node);
    return box;
}

bool ViewerOverlays::TextBox::setContent(const std::string& newContent)
{
    if (content == newContent)
        return false;
    content = newContent;
    text->setText(content, osgText::String::ENCODING_UTF8);
    node->setNodeMask(content.empty() ? 0 : ~0u);
    return true;
}

void ViewerOverlays::TextBox::place(const osg::Vec2& anchor)
{
    text->setPosition({anchor, 0});
}

void ViewerOverlays::TextBox::setBackground(const osg::Vec2& centre, const osg::Vec2& size)
{
    setCorners(*background, centre - size / 2, size.x(), size.y());
}

osg::Vec2 ViewerOverlays::TextBox::getTextSize() const
{
    const osg::BoundingBox& box = text->getBoundingBox();
    // Without text the box is invalid, its maxima below its minima, and the difference would be a
    // huge negative size.
    return box.valid() ? osg::Vec2(box.xMax() - box.xMin(), box.yMax() - box.yMin()) : osg::Vec2();
}

void ViewerOverlays::updateOverlayPositions(int width, int height)
{
    m_size.set(static_cast<float>(width), static_cast<float>(height));
    m_hudCamera->setProjectionMatrixAsOrtho2D(0, width, 0, height);
    placeInstructionBox();
    placeInfoBox();
    rebuildColorScale();
}

void ViewerOverlays::setInstructionMessage(const std::string& text)
{
    // No placing is needed here: the bar spans the whole width whatever its text, and the text is
    // centred on its anchor.
    m_instructionBox.setContent(text);
}

void ViewerOverlays::placeInstructionBox()
{
    const osg::Vec2 centre(m_size.x() / 2, m_size.y() - messageBarHeight / 2);
    m_instructionBox.place(centre);
    m_instructionBox.setBackground(centre, {m_size.x(), messageBarHeight});
}

bool ViewerOverlays::setInfoText(const std::string& text)
{
    if (!m_infoBox.setContent(text))
        return false;
    placeInfoBox();
    return true;
}

// The background is fitted around the measured text, so this must run again after each new text.
// In a view 800 wide, a text of 100 by 30 gets a background of 115 by 45 centred at (742.5, 22.5),
// flush with the right and lower edges.
void ViewerOverlays::placeInfoBox()
{
    constexpr float margin = 7.5;
    m_infoBox.place({m_size.x() - margin, margin});
    const osg::Vec2 size = m_infoBox.getTextSize() + osg::Vec2(2 * margin, 2 * margin);
    m_infoBox.setBackground({m_size.x() - size.x() / 2, size.y() / 2}, size);
}

// The pointer's position counts only together with a new text; the same text leaves the box where
// it is. The centre lies 19.5 below the pointer and the box is 18 high, so its upper edge stays
// 10.5 clear of it.
bool ViewerOverlays::setCursorText(const std::string& text, double pointerX, double pointerY)
{
    if (!m_cursorTextBox.setContent(text))
        return false;
    const osg::Vec2 centre(static_cast<float>(pointerX), static_cast<float>(pointerY - 19.5));
    m_cursorTextBox.place(centre);
    m_cursorTextBox.setBackground(centre, {1.2f * m_cursorTextBox.getTextSize().x(), 18});
    return true;
}

void ViewerOverlays::setColors(const osg::Vec4& background, const osg::Vec4& foreground)
{
    m_backgroundColor = background;
    m_overlayColor = foreground;
    rebuildColorScale();
}

// Keeps a copy, so that later resizes and colour changes can rebuild the scale without the
// caller's object. Null only clears the flag; the old values stay stored.
void ViewerOverlays::setColorScale(const ColorScale* scale)
{
    if (scale)
        m_storedColorScale = *scale;
    else
        m_storedColorScale.active = false;
    rebuildColorScale();
}

osg::BoundingBox ViewerOverlays::getColorScaleBounds() const
{
    osg::BoundingBox bounds;
    for (unsigned part = 0; part < m_colorScaleOverlay->getNumDrawables(); ++part)
        bounds.expandBy(m_colorScaleOverlay->getDrawable(part)->getBoundingBox());
    return bounds;
}

void ViewerOverlays::rebuildColorScale()
{
    m_colorScaleOverlay->removeDrawables(0, m_colorScaleOverlay->getNumDrawables());
    const ColorScale& scale = m_storedColorScale;
    // The values are the borders of the boxes, so one box needs two. The check also protects the
    // divisions by the number of boxes, here and in addScaleLabels.
    if (!scale.active || scale.values.size() < 2)
        return;

    const size_t boxes = scale.values.size() - 1;
    // Colour lists shorter than the boxes leave the upper boxes unpainted; the height of a box
    // still follows from the values, so the labels keep their places.
    const size_t colors = std::min({boxes, scale.red.size(), scale.green.size(), scale.blue.size()});
    const float scaleBarHeight = scaleBarHeightIn(m_size.y());
    const float boxHeight = scaleBarHeight / boxes;
    const osg::Vec2 corner(m_size.x() - 120, m_size.y() - scaleBarHeight - roomAboveScaleBar);
    for (size_t box = 0; box < colors; ++box) {
        m_colorScaleOverlay->addDrawable(
            createRectangle(corner + osg::Vec2(0, box * boxHeight), scaleBarWidth, boxHeight,
                            osg::Vec4d(scale.red[box], scale.green[box], scale.blue[box], 1)));
    }
    addScaleLabels(corner);

    // The veil is measured only now, when boxes, labels and title are all there, and goes in at
    // index 0 to be painted behind them.
    osg::BoundingBox bounds;
    for (unsigned part = 0; part < m_colorScaleOverlay->getNumDrawables(); ++part)
        bounds.expandBy(m_colorScaleOverlay->getDrawable(part)->getBoundingBox());
    const float margin = 0.1f * (bounds.xMax() - bounds.xMin());
    osg::Vec4 veil = m_backgroundColor;
    veil.a() = 0.5;
    m_colorScaleOverlay->insertChild(0, createRectangle({bounds.xMin() - margin, bounds.yMin() - margin},
                                                        bounds.xMax() - bounds.xMin() + 2 * margin,
                                                        bounds.yMax() - bounds.yMin() + 2 * margin, veil));
}

void ViewerOverlays::addScaleLabels(const osg::Vec2& barCorner)
{
    const std::vector<double>& values = m_storedColorScale.values;
    const size_t count = values.size();
    const float scaleBarHeight = scaleBarHeightIn(m_size.y());
    const float boxHeight = scaleBarHeight / (count - 1);
    // Thins out the labels if boxes are lower than 24 pixels. With 25 values on a bar of 300, a
    // box is 12.5 high and step is (25 + 11) / 12 = 3; half of three boxes is 18.75, so the text
    // keeps its size of 15.
    const size_t step = boxHeight / 2 < 12 ? (count + 11) / 12 : 1;
    const float size = std::min(overlayTextSize, step * boxHeight / 2);
    const auto addLabel = [&](double value, float height) {
        m_colorScaleOverlay->addDrawable(createText(barCorner + osg::Vec2(-5, height), m_overlayColor,
                                                    formatNumber(value, 3), size, osgText::Text::RIGHT_CENTER));
    };

    // From both ends towards the middle, so that the extremes are always labelled.
    const size_t pairs = ((count - 1) / step + 1) / 2;
    // With 25 values and step 3 there are 4 pairs: marks 0 and 24, 3 and 21, 6 and 18, 9 and 15.
    for (size_t pair = 0; pair < pairs; ++pair) {
        for (const size_t mark : {pair * step, count - 1 - pair * step})
            addLabel(values[mark], mark * boxHeight);
    }
    // True if the innermost pair is at least two steps apart, which leaves room for one more
    // label. In the example 24 < 25, and mark 12 is labelled; an even count has no middle mark and
    // gets the mean of the two nearest values.
    if (2 * pairs * step < count)
        addLabel((values[(count - 1) / 2] + values[count / 2]) / 2, scaleBarHeight / 2);

    if (!m_storedColorScale.label.empty()) {
        m_colorScaleOverlay->addDrawable(createText(barCorner + osg::Vec2(scaleBarWidth / 2, scaleBarHeight + 10),
                                                    m_overlayColor, m_storedColorScale.label, overlayTextSize,
                                                    osgText::Text::CENTER_BOTTOM));
    }
}

} // namespace bv::viewer
