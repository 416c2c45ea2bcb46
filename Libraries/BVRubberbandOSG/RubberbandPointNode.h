#pragma once

#include "BVRubberbandOSG/TwoPassNode.h"

namespace rbeWrapper {

/// Sizes are in pixels. The dashes are those of the ring; the ratio is the drawn share of each.
struct RubberbandPointStyle {
    osg::Vec4 visibleColor{0.12f, 0.72f, 1.0f, 0.95f};
    float visibleSize = 12;
    osg::Vec4 hiddenColor{0.95f, 0.6f, 0.25f, 0.85f};
    float hiddenSize = 12;
    float ringWidth = 2;
    float softness = 1.25f;
    bool dashEnabled = true;
    int dashCount = 16;
    float dashRatio = 0.55f;
    float dashPhaseDegrees = 0;
    int hiddenRenderBin = 10;
    int visibleRenderBin = 11;
};

/// A round marker at each vertex: a disc where it is in sight, and a ring where it is hidden.
class RubberbandPointNode : public TwoPassNode {
public:
    RubberbandPointNode();
    RubberbandPointNode(const RubberbandPointNode& other, const osg::CopyOp& copying) : TwoPassNode(other, copying) {}
    META_Node(osg, RubberbandPointNode)

        void applyStyle(const RubberbandPointStyle& style);

private:
    static osg::ref_ptr<osg::Program> buildProgram();
    static void applyPassState(osg::StateSet& state, bool hidden, const RubberbandPointStyle& style);
};

} // namespace rbeWrapper
