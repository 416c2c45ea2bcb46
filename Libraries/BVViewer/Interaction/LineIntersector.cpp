/*
 * Tests the pick ray against the edges of a wireframe's line list, after skipping nodes and
 * drawables whose bounds, widened by the tolerance, it misses.
 */
#include "BVViewer/Interaction/LineIntersector.h"

namespace bv::viewer {

SegmentIntersector* LineIntersector::createFor(const osg::Vec3d& start, const osg::Vec3d& end) const
{
    auto* const intersector = new LineIntersector(start, end);
    intersector->setTolerance(m_tolerance);
    return intersector;
}

bool LineIntersector::enter(const osg::Node& node)
{
    const osg::BoundingSphere& bounds = node.getBound();
    return !node.isCullingActive() || intersects({bounds.center(), bounds.radius() + m_tolerance});
}

void LineIntersector::intersect(osgUtil::IntersectionVisitor& visitor, osg::Drawable* drawable)
{
    const osg::Vec3Array* const vertices = getVertices(*drawable, GL_LINES);
    if (!vertices || visitor.getDoDummyTraversal())
        return;

    const osg::Vec3 margin(m_tolerance, m_tolerance, m_tolerance);
    const osg::BoundingBox& bounds = drawable->getBoundingBox();
    osg::Vec3d start = _start;
    osg::Vec3d end = _end;
    // Shortens the ray to the drawable's box. The margin keeps edges on the border, which the ray
    // may pass outside the box but within the tolerance.
    if (!intersectAndClip(start, end, {bounds._min - margin, bounds._max + margin}))
        return;

    // Two vertices make an edge: 5 vertices give 0-1 and 2-3, and the last is left out.
    for (size_t first = 0; first + 1 < vertices->size(); first += 2) {
        const double distance = segmentDistance(start, end, (*vertices)[first], (*vertices)[first + 1]).distance;
        if (distance <= m_tolerance) {
            Intersection hit = describeHit(visitor, drawable, distance);
            // The edge's first vertex, not the place nearest to the ray.
            hit.localIntersectionPoint = (*vertices)[first];
            insertIntersection(hit);
        }
    }
}

} // namespace bv::viewer
