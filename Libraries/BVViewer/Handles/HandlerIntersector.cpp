/*
 * Measures the pick ray against each segment of the target's line strip and reports the nearest
 * one, with no limit on the distance.
 */
#include "BVViewer/Handles/HandlerIntersector.h"

namespace bv::viewer {

SegmentIntersector* HandlerIntersector::createFor(const osg::Vec3d& start, const osg::Vec3d& end) const
{
    auto* const intersector = new HandlerIntersector(start, end);
    // Without the target, the new intersector would ignore every drawable.
    intersector->setTarget(m_target);
    return intersector;
}

void HandlerIntersector::intersect(osgUtil::IntersectionVisitor& visitor, osg::Drawable* drawable)
{
    const osg::Vec3Array* const track = drawable == m_target ? getVertices(*drawable, GL_LINE_STRIP) : nullptr;
    if (!track || track->size() < 2 || visitor.getDoDummyTraversal())
        return;

    unsigned nearestSegment = 0;
    Approach nearest = segmentDistance(_start, _end, (*track)[0], (*track)[1]);
    // A strip of 4 points has segments 0 to 2. Of equally near segments, the first is kept.
    for (unsigned segment = 1; segment + 1 < track->size(); ++segment) {
        const Approach approach = segmentDistance(_start, _end, (*track)[segment], (*track)[segment + 1]);
        if (approach.distance < nearest.distance) {
            nearest = approach;
            nearestSegment = segment;
        }
    }

    Intersection hit = describeHit(visitor, drawable, nearest.parameter);
    hit.indexList = {nearestSegment};
    insertIntersection(hit);
}

} // namespace bv::viewer
