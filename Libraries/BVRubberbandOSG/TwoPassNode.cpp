/*
 * Keeps two geometries over one shared vertex array, drawable 0 for the hidden pass and drawable 1
 * for the visible one. Subclasses style each through preparePass and add state of their own, while
 * setVertices feeds both under the same mutex.
 */
#include "BVRubberbandOSG/TwoPassNode.h"

#include <osg/BlendFunc>
#include <osg/Depth>

namespace rbeWrapper {

TwoPassNode::TwoPassNode(GLenum primitive)
{
    for (int pass = 0; pass < 2; ++pass) {
        const osg::ref_ptr geometry = new osg::Geometry;
        geometry->setUseDisplayList(false);
        geometry->setUseVertexBufferObjects(true);
        geometry->setDataVariance(DYNAMIC);
        geometry->addPrimitiveSet(new osg::DrawArrays(primitive, 0, 0));
        addDrawable(geometry);
    }
}

void TwoPassNode::setVertices(osg::Vec3Array* vertices)
{
    const std::scoped_lock lock(m_mutex);
    for (const bool hidden : {true, false}) {
        osg::Geometry& pass = getPass(hidden);
        pass.setVertexArray(vertices);
        static_cast<osg::DrawArrays*>(pass.getPrimitiveSet(0))
            ->setCount(vertices ? static_cast<GLsizei>(vertices->size()) : 0);
        pass.dirtyGLObjects();
        pass.dirtyBound();
    }
    if (vertices)
        vertices->dirty();
}

osg::StateSet& TwoPassNode::preparePass(bool hidden, int renderBin)
{
    // No lock is taken here: the callers already hold m_mutex, which one thread cannot lock twice.
    osg::StateSet& state = *getPass(hidden).getOrCreateStateSet();
    state.setAttributeAndModes(new osg::BlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA));
    state.setMode(GL_LIGHTING, osg::StateAttribute::OFF);
    // With the depth test off, this pass also writes no depth, so it cannot block the visible
    // pass.
    if (hidden)
        state.setMode(GL_DEPTH_TEST, osg::StateAttribute::OFF);
    else
        state.setAttributeAndModes(new osg::Depth(osg::Depth::LEQUAL, 0, 1, true));
    state.setRenderBinDetails(renderBin, "RenderBin");
    return state;
}

} // namespace rbeWrapper
