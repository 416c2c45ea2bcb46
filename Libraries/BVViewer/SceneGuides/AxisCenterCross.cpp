/*
 * Draws the three axes as coloured lines from the origin, with optional dashes on the negative
 * side, below a transform in the parent group. Changes of visibility and size end in refresh,
 * which discards the old lines and builds new ones from the current settings. Size and matrix are
 * kept while hidden, so the cross reappears up to date.
 */
#include "BVViewer/SceneGuides/AxisCenterCross.h"

#include "BVViewer/SceneDrawing/Drawing.h"
#include "BVViewer/Settings/ViewerSettings.h"

namespace bv::viewer {

AxisCenterCross::AxisCenterCross(osg::Node* scene, osg::Group* parent) : m_scene(scene), m_parent(parent)
{
    m_parent->addChild(m_transform);
}

AxisCenterCross::~AxisCenterCross()
{
    m_parent->removeChild(m_transform);
}

void AxisCenterCross::setVisible(bool visible)
{
    if (std::exchange(m_visible, visible) != visible)
        refresh();
}

void AxisCenterCross::refreshSize()
{
    const float radius = m_scene->getBound().radius();
    // A scene of radius 20 gives axes of length 60. An empty scene has no positive radius and
    // falls back to the default.
    const float size = radius > 0 ? 3 * radius : defaultSize;
    if (std::exchange(m_size, size) != size)
        refresh();
}

void AxisCenterCross::refresh()
{
    // Clearing comes before the visibility test, as this is also how the cross gets hidden.
    m_transform->removeChildren(0, m_transform->getNumChildren());
    if (!m_visible)
        return;

    const ViewerSettings& settings = ViewerSettings::instance();
    const std::pair<osg::Vec3, Color> axes[] = {{osg::X_AXIS, settings.axisCrossColorX},
                                                {osg::Y_AXIS, settings.axisCrossColorY},
                                                {osg::Z_AXIS, settings.axisCrossColorZ}};
    for (const auto& [axis, color] : axes) {
        const osg::ref_ptr geode = new osg::Geode;
        addAxisLine(*geode, axis, drawing::toVec4(color));
        if (settings.axisCrossNegativeVisible)
            addNegativeDashes(*geode, axis, drawing::toVec4(color));
        applyLineState(*geode);
        m_transform->addChild(geode);
    }
}

void AxisCenterCross::addAxisLine(osg::Geode& geode, const osg::Vec3& axis, const osg::Vec4& color) const
{
    const osg::Vec3 ends[] = {{}, axis * m_size};
    geode.addDrawable(drawing::createGeometry(GL_LINES, new osg::Vec3Array(2, ends), color));
}

void AxisCenterCross::addNegativeDashes(osg::Geode& geode, const osg::Vec3& axis, const osg::Vec4& color) const
{
    // Gaps and dashes alternate in steps of a fiftieth, and the last dash ends short of the full size.
    const osg::ref_ptr ends = new osg::Vec3Array;
    // The count must be even, since GL_LINES takes the points in pairs. For a size of 30 the first
    // dash runs from -0.6 to -1.2 and the last from -28.2 to -28.8.
    for (int step = 1; step <= 48; ++step)
        ends->push_back(axis * (-m_size / 50 * static_cast<float>(step)));
    geode.addDrawable(drawing::createGeometry(GL_LINES, ends, color));
}

// The state belongs to the geode, so the solid line and the dashes of an axis share it.
void AxisCenterCross::applyLineState(osg::Geode& geode)
{
    const ViewerSettings& settings = ViewerSettings::instance();
    osg::StateSet& state = *geode.getOrCreateStateSet();
    drawing::setLineState(state, settings.axisCrossLineWidth, drawing::Lines::Smooth);
    if (settings.axisCrossKeepAtFront)
        drawing::setOnTopState(state);
    else
        drawing::setTransparentState(state);
}

} // namespace bv::viewer
