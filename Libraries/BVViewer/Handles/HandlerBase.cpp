/*
 * Keeps a handle's scene graph: a transform above a switch that holds the pick track, the normal
 * body and a thicker highlighted one. The constructor shows the normal body alone, but all three
 * are empty until createBodies and createPickGeometry have been called. Highlighting and picking
 * afterwards just flip the switch.
 */
#include "BVViewer/Handles/HandlerBase.h"

#include <osg/Material>
#include <osg/PolygonMode>

namespace bv::viewer {

HandlerBase::HandlerBase(const osg::Vec3d& position, const osg::Vec3d& direction)
    : m_position(position), m_direction(direction)
{
    m_switch->addChild(m_pickGeometry, false);
    m_switch->addChild(m_normalBody, true);
    m_switch->addChild(m_highlightedBody, false);
    m_transform->addChild(m_switch);
    updateTransform();
}

void HandlerBase::createBodies(const osg::Vec4& color, double radius, const BodyBuilder& build)
{
    constexpr double highlightedThickness = 1.3;
    build(*m_normalBody, radius);
    build(*m_highlightedBody, highlightedThickness * radius);

    constexpr auto bothSides = osg::Material::FRONT_AND_BACK;
    const osg::ref_ptr material = new osg::Material;
    material->setAmbient(bothSides, color * 0.5f);
    material->setDiffuse(bothSides, color * 0.8f);
    material->setSpecular(bothSides, {0, 0, 0, 1});
    // Scaling the colour scaled its alpha as well, so the alpha is put back here. Without this, an
    // opaque colour would get a diffuse alpha of 0.8.
    material->setAlpha(bothSides, color.a());

    osg::StateSet* const state = m_switch->getOrCreateStateSet();
    state->setAttribute(material);
    state->setAttribute(new osg::PolygonMode(osg::PolygonMode::FRONT_AND_BACK, osg::PolygonMode::FILL));
    state->setMode(GL_CULL_FACE, osg::StateAttribute::OVERRIDE | osg::StateAttribute::OFF);
    state->setMode(GL_LIGHTING, osg::StateAttribute::ON);
    state->setMode(GL_BLEND, osg::StateAttribute::ON);
}

void HandlerBase::createPickGeometry(const std::vector<osg::Vec3>& track)
{
    m_pickGeometry->setVertexArray(new osg::Vec3Array(track.begin(), track.end()));
    m_pickGeometry->addPrimitiveSet(new osg::DrawArrays(GL_LINE_STRIP, 0, static_cast<GLsizei>(track.size())));
}

void HandlerBase::setHighlighted(bool highlighted)
{
    m_switch->setChildValue(m_normalBody, !highlighted);
    m_switch->setChildValue(m_highlightedBody, highlighted);
}

// Since no notifier is called, a notifier may use this from handlerChanged without starting a
// loop.
void HandlerBase::setPosition(const osg::Vec3d& position)
{
    m_position = position;
    updateTransform();
}

void HandlerBase::updateTransform()
{
    // OSG applies the left matrix first: the z axis is turned onto the direction about the
    // handle's own origin, and the result is then moved into place.
    m_transform->setMatrix(osg::Matrixd::rotate(osg::Vec3d(osg::Z_AXIS), m_direction) *
                           osg::Matrixd::translate(m_position));
}

void HandlerBase::notifyHandlerChanged()
{
    for (HandlerNotifier* notifier : m_notifiers)
        notifier->handlerChanged(this);
}

} // namespace bv::viewer
