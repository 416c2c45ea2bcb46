/*
 * Turns the state of a rubberband engine into a scene graph node under a switch. replaceOrigin and
 * updateCurrent change the base engine first and then call updateNode, which works out the
 * vertices from the engine's new state, while a change of step builds a whole new node through
 * buildNode. The flag m_originPlacement selects between a marker at the current point and lines
 * along the connections to display, so the flag and the type of the node have to change together.
 */
#include "BVRubberbandOSG/RubberbandOsgWrapper.h"

#include "BVRubberbandOSG/RubberbandHiddenLineNode.h"
#include "BVRubberbandOSG/RubberbandPointNode.h"

#include <cmath>

namespace rbeWrapper {
namespace {

constexpr int circleSegments = 100;

osg::Vec3f toVector(const rbeCore::AbstractPoint& point)
{
    return {point.u(), point.v(), point.w()};
}

void appendCircle(const rbeCore::CircleConnection& circle, std::vector<osg::Vec3f>& ends)
{
    using enum rbeCore::CircleOrientation;
    // A circle in no known plane is not drawn, rather than drawn in a plane it does not name.
    if (circle.orientation() != UV && circle.orientation() != UW && circle.orientation() != VW)
        return;

    const osg::Vec3f center = toVector(*circle.centerPoint());
    // The two radius vectors span the circle's plane: X and Y for UV, X and Z for UW, Y and Z for
    // VW.
    const osg::Vec3f first = (circle.orientation() == VW ? osg::Y_AXIS : osg::X_AXIS) * circle.radius();
    const osg::Vec3f second = (circle.orientation() == UV ? osg::Y_AXIS : osg::Z_AXIS) * circle.radius();

    for (int segment = 0; segment < circleSegments; ++segment) {
        // The remainder closes the circle: segment 99 runs from corner 99, at 356.4 degrees, back
        // to corner 0. The 100 segments add 200 ends.
        for (const int corner : {segment, (segment + 1) % circleSegments}) {
            const float angle = 2 * osg::PIf * static_cast<float>(corner) / circleSegments;
            ends.push_back(center + first * std::cos(angle) + second * std::sin(angle));
        }
    }
}

} // namespace

RubberbandOsgWrapper::RubberbandOsgWrapper(osg::Switch* parent, float u, float v, float w)
    : RubberbandEngine(u, v, w), m_parent(parent)
{
    m_parent->removeChildren(0, m_parent->getNumChildren());
}

RubberbandOsgWrapper::~RubberbandOsgWrapper()
{
    // The switch may outlive this object, so the drawing is turned off here.
    cleanupOsgData();
}

void RubberbandOsgWrapper::replaceOrigin(float u, float v, float w)
{
    RubberbandEngine::replaceOrigin(u, v, w);
    updateNode();
}

void RubberbandOsgWrapper::updateCurrent(float u, float v, float w)
{
    RubberbandEngine::updateCurrent(u, v, w);
    updateNode();
}

void RubberbandOsgWrapper::setupFromJson(const char* description)
{
    cleanupOsgData();
    RubberbandEngine::setupFromJson(description);
}

void RubberbandOsgWrapper::clear()
{
    RubberbandEngine::clear();
    cleanupOsgData();
}

void RubberbandOsgWrapper::activateStepOne()
{
    m_originPlacement = true;
    buildNode();
}

void RubberbandOsgWrapper::activateNextStep()
{
    if (std::exchange(m_originPlacement, false)) {
        // The base methods are named outright because the flag is already false while m_node is
        // still the marker; the override of replaceOrigin would hand segment ends to the point
        // node.
        RubberbandEngine::replaceOrigin(current().u(), current().v(), current().w());
        RubberbandEngine::activateStepOne();
    } else {
        RubberbandEngine::activateNextStep();
    }
    buildNode();
}

void RubberbandOsgWrapper::applyCurrentStep()
{
    // Origin placement stays active here: only activateNextStep ends it.
    if (m_originPlacement)
        replaceOrigin(current().u(), current().v(), current().w());
    else
        RubberbandEngine::applyCurrentStep();
}

osg::Group* RubberbandOsgWrapper::osgNode() const
{
    return m_node.get();
}

void RubberbandOsgWrapper::calculateEdges(std::vector<osg::Vec3f>& ends) const
{
    for (const rbeCore::AbstractConnection* connection : connectionsToDisplay()) {
        if (const auto* line = dynamic_cast<const rbeCore::LineConnection*>(connection);
            line && line->from() && line->to())
            ends.insert(ends.end(), {toVector(*line->from()), toVector(*line->to())});
        if (const auto* circle = dynamic_cast<const rbeCore::CircleConnection*>(connection);
            circle && circle->centerPoint())
            appendCircle(*circle, ends);
    }
}

void RubberbandOsgWrapper::buildNode()
{
    cleanupOsgData();
    m_node = m_originPlacement ? buildOriginNode() : new RubberbandHiddenLineNode;
    // The vertices are in place before the switch shows the node.
    updateNode();
    m_parent->addChild(m_node, true);
}

osg::ref_ptr<TwoPassNode> RubberbandOsgWrapper::buildOriginNode()
{
    const osg::ref_ptr marker = new RubberbandPointNode;
    marker->applyStyle({.dashEnabled = false});

    // A single point has no extent, and would be culled as too small to see.
    marker->setCullingActive(false);
    for (unsigned pass = 0; pass < marker->getNumDrawables(); ++pass)
        marker->getDrawable(pass)->setCullingActive(false);
    return marker;
}

void RubberbandOsgWrapper::updateNode()
{
    // There is no node before activateStepOne or after clear and setupFromJson, but the engine's
    // points may still move.
    if (!m_node)
        return;

    const osg::ref_ptr vertices = new osg::Vec3Array;
    if (m_originPlacement)
        vertices->push_back(toVector(current()));
    else
        calculateEdges(vertices->asVector());
    m_node->setVertices(vertices);
}

void RubberbandOsgWrapper::cleanupOsgData()
{
    if (m_node)
        m_parent->setChildValue(m_node, false);
    m_node = nullptr;
}

} // namespace rbeWrapper
