#pragma once

#include "BVRubberbandOSG/TwoPassNode.h"

namespace rbeWrapper {

/// Widths are in pixels.
struct RubberbandHiddenLineStyle {
    osg::Vec4 visibleColor{0.12f, 0.72f, 1.0f, 0.95f};
    float visibleWidth = 2;
    osg::Vec4 hiddenColor{0.95f, 0.6f, 0.25f, 0.85f};
    float hiddenWidth = 2;
    GLushort stipplePattern = 0xF0F0;
    int stippleFactor = 1;
    bool smooth = true;
};

/// A segment for each pair of vertices: solid where it is in sight, and dashed where it is hidden.
class RubberbandHiddenLineNode : public TwoPassNode {
public:
    RubberbandHiddenLineNode();
    RubberbandHiddenLineNode(const RubberbandHiddenLineNode& other, const osg::CopyOp& copying)
        : TwoPassNode(other, copying)
    {}
    META_Node(osg, RubberbandHiddenLineNode)

        void setVertices(osg::Vec3Array* vertices) override;
    void applyStyle(const RubberbandHiddenLineStyle& style);
};

} // namespace rbeWrapper
