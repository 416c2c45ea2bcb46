/*
 * Draws a draggable arrow and turns places on its pick track into snapped moves along its
 * direction.
 */
#include "BVViewer/Handles/HandleArrow.h"

#include "BVViewer/Widget/Viewer.h"

#include <osg/ShapeDrawable>

namespace bv::viewer {

HandleArrow::HandleArrow(const osg::Vec3d& position, const osg::Vec3d& direction, const osg::Vec4& color, double length,
                         double radius)
    : HandlerBase(position, direction), m_trackLength(100 * length)
{
    createBodies(color, radius, [length](osg::Geode& geode, double thickness) {
        createArrowGeometry(geode, static_cast<float>(length), static_cast<float>(thickness));
    });
    const auto reach = static_cast<float>(m_trackLength / 2);
    createPickGeometry({{0, 0, -reach}, {0, 0, reach}});
}

void HandleArrow::createArrowGeometry(osg::Geode& geode, float length, float radius)
{
    geode.addDrawable(new osg::ShapeDrawable(new osg::Cylinder({0, 0, 0.35f * length}, radius, 0.7f * length)));
    // OSG puts a cone's centre a quarter of its height above the base: the base is at 0.7 *
    // length, where the shaft ends, and the tip at 1.3 * length.
    geode.addDrawable(new osg::ShapeDrawable(new osg::Cone({0, 0, 0.85f * length}, 2 * radius, 0.6f * length)));
}

void HandleArrow::mousePressed(unsigned, double ratio)
{
    m_grabOffset = getOffset(ratio);
}

void HandleArrow::mouseDragged(unsigned, double ratio)
{
    // The track moves with the arrow, so each step brings the offset back towards the grab offset,
    // and what snapping left over counts in the next drag.
    const double step = Viewer::snapDimension(getOffset(ratio) - m_grabOffset);
    if (step == 0)
        return;
    setPosition(getPosition() + getDirection() * step);
    notifyHandlerChanged();
}

} // namespace bv::viewer
