#pragma once

#include "BVViewer/Interaction/SegmentIntersector.h"

namespace bv::viewer {

/// Finds the edges of a wireframe that pass a pick ray within a tolerance. A hit's ratio is its distance from the ray,
/// so the nearest edge comes first.
class LineIntersector : public SegmentIntersector {
public:
    using SegmentIntersector::SegmentIntersector;
    using SegmentIntersector::intersect;

    /// In the scene's units.
    void setTolerance(float tolerance) { m_tolerance = tolerance; }

    bool enter(const osg::Node& node) override;
    void intersect(osgUtil::IntersectionVisitor& visitor, osg::Drawable* drawable) override;

private:
    SegmentIntersector* createFor(const osg::Vec3d& start, const osg::Vec3d& end) const override;

    float m_tolerance = 0.05f;
};

} // namespace bv::viewer
