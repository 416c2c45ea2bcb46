/*
 * Supplies what picking lines near a ray needs: it carries the ray into local coordinates,
 * measures its gap to a segment, fetches a drawable's vertices and starts the hit record.
 */
#include "BVViewer/Interaction/SegmentIntersector.h"

#include <algorithm>

namespace bv::viewer {

osgUtil::Intersector* SegmentIntersector::clone(osgUtil::IntersectionVisitor& visitor)
{
    const osg::Matrixd toLocal = getTransformation(visitor, _coordinateFrame);
    SegmentIntersector* const local = createFor(_start * toLocal, _end * toLocal);
    // Through _parent the base class collects hits in the original intersector, so they outlive
    // this local copy.
    local->_parent = this;
    return local;
}

SegmentIntersector::Approach SegmentIntersector::segmentDistance(const osg::Vec3d& rayStart, const osg::Vec3d& rayEnd,
                                                                 const osg::Vec3d& lineStart, const osg::Vec3d& lineEnd)
{
    // The parameters s and t minimise |s ray - t line - offset|.
    const osg::Vec3d ray = rayEnd - rayStart;
    const osg::Vec3d line = lineEnd - lineStart;
    const osg::Vec3d offset = lineStart - rayStart;
    const double cross = ray * line;
    const double determinant = cross * cross - line.length2() * ray.length2();
    // Also zero when either segment has no length. Returning here avoids a division by zero.
    if (determinant == 0)
        return {1000, 0};

    // A ray from (0, 0, 0) to (0, 0, 10) and a line from (1, -1, 5) to (1, 3, 5) give s = 0.5, t =
    // 0.25 and a distance of 1.
    const double s = std::clamp((line * offset * cross - ray * offset * line.length2()) / determinant, 0.0, 1.0);
    const double t = std::clamp((line * offset * ray.length2() - ray * offset * cross) / determinant, 0.0, 1.0);
    return {(ray * s - line * t - offset).length(), t};
}

const osg::Vec3Array* SegmentIntersector::getVertices(const osg::Drawable& drawable, GLenum mode)
{
    const osg::Geometry* const geometry = drawable.asGeometry();
    const auto hasMode = [mode](const osg::ref_ptr<osg::PrimitiveSet>& set) { return set->getMode() == mode; };
    // One set of the mode is enough, so the vertices may also serve sets of other modes.
    if (!geometry || std::ranges::none_of(geometry->getPrimitiveSetList(), hasMode))
        return nullptr;
    // Null too when the vertices are not a Vec3Array.
    return dynamic_cast<const osg::Vec3Array*>(geometry->getVertexArray());
}

SegmentIntersector::Intersection SegmentIntersector::describeHit(osgUtil::IntersectionVisitor& visitor,
                                                                 osg::Drawable* drawable, double ratio)
{
    Intersection hit;
    hit.ratio = ratio;
    hit.nodePath = visitor.getNodePath();
    hit.drawable = drawable;
    hit.matrix = visitor.getModelMatrix();
    return hit;
}

} // namespace bv::viewer
