/*
 * Draws round markers as point sprites whose shape is computed in a fragment shader. applyStyle
 * builds one program for both passes and gives each pass its own uniforms, with uMode choosing
 * between a filled disc and a ring. A new style takes effect by replacing the attributes and
 * uniforms in the two state sets.
 */
#include "BVRubberbandOSG/RubberbandPointNode.h"

#include <osg/Point>
#include <osg/PointSprite>

namespace rbeWrapper {
namespace {

constexpr char MarkerVertexShader[] = R"(#version 120
uniform float uPointSize;

void main()
{
    gl_Position = gl_ModelViewProjectionMatrix * gl_Vertex;
    gl_PointSize = uPointSize;
}
)";

// Distances are in units of the marker's radius, so the outer edge lies at 1. With a size of 12, a
// softness of 1.25 and a ring of 2, soft is 1.25 / 6, about 0.21, and the ring's inner edge is 1 -
// 4 / 12, about 0.67. With 16 dashes and a ratio of 0.55, a sector is 22.5 degrees, of which the
// first 12.4 are drawn. The max calls keep a size or count of zero from causing a division by
// zero.
constexpr char MarkerFragmentShader[] = R"(#version 120
uniform int uMode;
uniform vec4 uColor;
uniform float uSizePx;
uniform float uRingPx;
uniform float uSoftPx;
uniform int uDashEnabled;
uniform int uDashCount;
uniform float uDashRatio;
uniform float uDashPhaseDeg;

bool isInGap(vec2 position)
{
    float angle = mod(degrees(atan(position.y, position.x)) - uDashPhaseDeg + 360.0, 360.0);
    float sector = 360.0 / max(float(uDashCount), 1.0);
    return mod(angle, sector) / sector > clamp(uDashRatio, 0.0, 1.0);
}

void main()
{
    vec2 position = 2.0 * gl_PointCoord - 1.0;
    float radius = length(position);
    float soft = uSoftPx / max(0.5 * uSizePx, 1.0);
    float coverage = smoothstep(-soft, soft, 1.0 - radius);

    if (uMode != 0) {
        float innerRadius = 1.0 - 2.0 * uRingPx / max(uSizePx, 1.0);
        coverage *= 1.0 - smoothstep(-soft, soft, innerRadius - radius);
        if (uDashEnabled != 0 && coverage > 0.0 && isInGap(position))
            coverage = 0.0;
    }

    if (coverage <= 0.0)
        discard;
    gl_FragColor = vec4(uColor.rgb, uColor.a * coverage);
}
)";

} // namespace

RubberbandPointNode::RubberbandPointNode() : TwoPassNode(GL_POINTS)
{
    applyStyle({});
}

void RubberbandPointNode::applyStyle(const RubberbandPointStyle& style)
{
    const std::scoped_lock lock(m_mutex);
    const osg::ref_ptr<osg::Program> program = buildProgram();
    for (const bool hidden : {true, false}) {
        osg::StateSet& state = preparePass(hidden, hidden ? style.hiddenRenderBin : style.visibleRenderBin);
        state.setAttributeAndModes(program);
        applyPassState(state, hidden, style);
    }
}

osg::ref_ptr<osg::Program> RubberbandPointNode::buildProgram()
{
    const osg::ref_ptr program = new osg::Program;
    program->addShader(new osg::Shader(osg::Shader::VERTEX, MarkerVertexShader));
    program->addShader(new osg::Shader(osg::Shader::FRAGMENT, MarkerFragmentShader));
    return program;
}

void RubberbandPointNode::applyPassState(osg::StateSet& state, bool hidden, const RubberbandPointStyle& style)
{
    const float size = hidden ? style.hiddenSize : style.visibleSize;
    state.setAttribute(new osg::Point(size));
    // Without this mode the gl_PointSize written by the vertex shader has no effect.
    state.setMode(GL_VERTEX_PROGRAM_POINT_SIZE, osg::StateAttribute::ON);
    state.setMode(GL_POINT_SPRITE_ARB, osg::StateAttribute::ON);

    const auto set = [&](const char* name, auto value) { state.addUniform(new osg::Uniform(name, value)); };
    set("uMode", hidden ? 1 : 0);
    set("uPointSize", size);
    set("uSizePx", size);
    set("uSoftPx", style.softness);
    set("uColor", hidden ? style.hiddenColor : style.visibleColor);
    // The shader reads these only when uMode is not 0.
    if (hidden) {
        set("uRingPx", style.ringWidth);
        set("uDashEnabled", style.dashEnabled ? 1 : 0);
        set("uDashCount", style.dashCount);
        set("uDashRatio", style.dashRatio);
        set("uDashPhaseDeg", style.dashPhaseDegrees);
    }
}

} // namespace rbeWrapper
