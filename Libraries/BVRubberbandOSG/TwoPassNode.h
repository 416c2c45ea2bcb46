#pragma once

#include <osg/Geode>
#include <osg/Geometry>

#include <mutex>

namespace rbeWrapper {

/// Draws its vertices twice: through everything, and then once more where nothing lies in front of them.
class TwoPassNode : public osg::Geode {
public:
    /// Null draws nothing.
    virtual void setVertices(osg::Vec3Array* vertices);

protected:
    explicit TwoPassNode(GLenum primitive);
    TwoPassNode(const TwoPassNode& other, const osg::CopyOp& copying) : osg::Geode(other, copying) {}

    osg::Geometry& getPass(bool hidden) { return *getDrawable(hidden ? 0 : 1)->asGeometry(); }

    /// Sets blending, lighting, the depth test and the order of drawing, and returns the pass's state for more.
    osg::StateSet& preparePass(bool hidden, int renderBin);

    /// Guards every change of vertices or style.
    std::mutex m_mutex;
};

} // namespace rbeWrapper
