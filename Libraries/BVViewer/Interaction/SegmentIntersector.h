#pragma once

#include <osg/Geometry>
#include <osgUtil/LineSegmentIntersector>

namespace bv::viewer {

/// The base of the intersectors that look for the lines near a pick ray, rather than the faces on it.
class SegmentIntersector : public osgUtil::LineSegmentIntersector {
public:
    using LineSegmentIntersector::LineSegmentIntersector;

    Intersector* clone(osgUtil::IntersectionVisitor& visitor) final;

protected:
    struct Approach {
        double distance;
        /// Along the line, from 0 to 1.
        double parameter;
    };

    /// Where a ray comes closest to a line. Each is limited to its ends on its own, and parallel ones are 1000 apart.
    static Approach segmentDistance(const osg::Vec3d& rayStart, const osg::Vec3d& rayEnd, const osg::Vec3d& lineStart,
                                    const osg::Vec3d& lineEnd);

    /// Null unless the drawable is a geometry with primitives of that mode.
    static const osg::Vec3Array* getVertices(const osg::Drawable& drawable, GLenum mode);

    static Intersection describeHit(osgUtil::IntersectionVisitor& visitor, osg::Drawable* drawable, double ratio);

    /// One with the same settings, for a ray in other coordinates.
    virtual SegmentIntersector* createFor(const osg::Vec3d& start, const osg::Vec3d& end) const = 0;
};

} // namespace bv::viewer
