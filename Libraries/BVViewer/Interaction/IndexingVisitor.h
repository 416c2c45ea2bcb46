#pragma once

#include <osgUtil/IntersectionVisitor>

namespace bv::viewer {

/// An intersection pass that gives each large geometry a k-d tree when a pick first reaches it. From then on, a pick
/// costs about the logarithm of the primitive count. The trees keep the primitives' indices.
class IndexingVisitor : public osgUtil::IntersectionVisitor {
public:
    IndexingVisitor(osgUtil::Intersector* intersector, unsigned traversalMask);

    using IntersectionVisitor::apply;
    void apply(osg::Geode& geode) override;
    void apply(osg::Drawable& drawable) override;
};

} // namespace bv::viewer
