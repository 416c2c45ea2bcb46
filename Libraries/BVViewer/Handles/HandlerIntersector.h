#pragma once

#include "BVViewer/Interaction/SegmentIntersector.h"

namespace bv::viewer {

/// Finds the place on a handle's track that is nearest to a pick ray, however far that is. The one hit has the segment
/// as its only index, and the place along the segment as its ratio.
class HandlerIntersector : public SegmentIntersector {
public:
    using SegmentIntersector::SegmentIntersector;
    using SegmentIntersector::intersect;

    /// A line strip. All other drawables are ignored.
    void setTarget(const osg::Drawable* track) { m_target = track; }

    bool enter(const osg::Node&) override { return true; }
    void intersect(osgUtil::IntersectionVisitor& visitor, osg::Drawable* drawable) override;

private:
    SegmentIntersector* createFor(const osg::Vec3d& start, const osg::Vec3d& end) const override;

    const osg::Drawable* m_target = nullptr;
};

} // namespace bv::viewer
