/*
 * Builds a k-d tree for a large geometry when a pick visits it, and stores it as the geometry's
 * shape, where OSG's line segment intersector looks for one.
 */
#include "BVViewer/Interaction/IndexingVisitor.h"

#include <osg/Geode>
#include <osg/Geometry>
#include <osg/KdTree>

namespace bv::viewer {

namespace {

constexpr unsigned fewestVerticesWorthATree = 1000;

void indexPrimitives(osg::Drawable& drawable)
{
    osg::Geometry* const geometry = drawable.asGeometry();
    const osg::Array* const vertices = geometry ? geometry->getVertexArray() : nullptr;
    if (!vertices)
        return;

    if (const auto* const tree = dynamic_cast<const osg::KdTree*>(geometry->getShape())) {
        // A tree over the present vertex array is kept. One over a replaced array is dropped, as
        // its hits would be on the old vertices.
        if (tree->getVertices() == vertices)
            return;
        geometry->setShape(nullptr);
    }
    // There is one slot for a shape, so a shape that is not a tree stays, and no tree is built.
    if (geometry->getShape() || vertices->getNumElements() < fewestVerticesWorthATree)
        return;

    osg::KdTree::BuildOptions options;
    if (const osg::ref_ptr tree = new osg::KdTree; tree->build(options, geometry))
        geometry->setShape(tree);
}

} // namespace

IndexingVisitor::IndexingVisitor(osgUtil::Intersector* intersector, unsigned traversalMask)
    : IntersectionVisitor(intersector)
{
    setTraversalMask(traversalMask);
}

void IndexingVisitor::apply(osg::Geode& geode)
{
    // Unlike the base, this heeds the masks of the drawables.
    apply(static_cast<osg::Group&>(geode));
}

void IndexingVisitor::apply(osg::Drawable& drawable)
{
    // Done before the base looks for hits, so that this very pick can use the tree.
    indexPrimitives(drawable);
    IntersectionVisitor::apply(drawable);
}

} // namespace bv::viewer
