/*
 * Cuts the model open along one plane, made up of a clip plane in the clip node, a translucent
 * square that shows it, and the caps that the model keeps. toggleCutPlane creates and removes
 * these parts, and setCutPlane moves them together. The normal and the point outlive switching
 * off, so that the plane can come back.
 */
#include "BVViewer/Handles/ClipPlaneManipulator.h"
#include "BVViewer/Model/Model.h"
#include "BVViewer/SceneDrawing/Drawing.h"
#include "BVViewer/Widget/Viewer.h"
#include "BVViewer/Widget/ViewerOverlays.h"

#include <osg/BlendFunc>
#include <osg/Camera>
#include <osg/ClipNode>
#include <osg/Depth>
#include <osg/MatrixTransform>
#include <osg/PolygonMode>
#include <osg/PolygonOffset>

namespace bv::viewer {

void Viewer::toggleCutPlane()
{
    // The flag has to change first, since setCutPlane returns at once while it is false.
    m_cutPlaneActive = !m_cutPlaneActive;
    if (!m_cutPlaneActive) {
        m_cutPlaneManipulator.reset();
        // The suffix picks the overload that takes an index. A plain 0 could also mean a null
        // pointer.
        m_clipNode->removeClipPlane(0u);
        m_clipNode->getOrCreateStateSet()->removeMode(GL_CULL_FACE);
        m_clipNode->removeChild(m_cutPlaneTransform);
        m_model.removeAllCutCaps();
        return;
    }

    // The last plane comes back as long as it passes through the scene.
    const osg::BoundingSphere scene = m_model.getOSGRootNode()->getBound();
    // The normal has zero length until a plane is first set.
    const bool isFirst = m_cutPlaneNormal.length2() == 0;
    const osg::Vec3d normal = isFirst ? osg::Vec3d(osg::Z_AXIS) : m_cutPlaneNormal;
    const osg::Vec3d point = !isFirst && scene.contains(m_cutPlanePoint) ? m_cutPlanePoint : osg::Vec3d(scene.center());

    // The cut lays back faces open.
    m_clipNode->getOrCreateStateSet()->setMode(GL_CULL_FACE, osg::StateAttribute::OVERRIDE | osg::StateAttribute::OFF);
    m_clipNode->addClipPlane(new osg::ClipPlane(0));
    // The clip plane and the square must both exist before setCutPlane, which uses them unchecked.
    createCutPlaneVisual();
    setCutPlane(normal, point);
    setFocus(Qt::OtherFocusReason);
}

void Viewer::setCutPlane(const osg::Vec3d& normal, const osg::Vec3d& point)
{
    if (!m_cutPlaneActive)
        return;
    m_cutPlaneNormal = normal;
    m_cutPlanePoint = point;
    m_clipNode->getClipPlane(0)->setClipPlane(osg::Plane(normal, point));
    // OSG applies the left matrix first, so the square is turned about its centre and only then
    // moved to the point.
    m_cutPlaneTransform->setMatrix(osg::Matrixd::rotate(osg::Vec3d(osg::Z_AXIS), normal) *
                                   osg::Matrixd::translate(point));
    m_model.updateCutCaps(normal, point, m_model.getOSGRootNode()->getBound().radius());
}

std::optional<osg::Plane> Viewer::getCutPlane() const
{
    return m_cutPlaneActive ? std::optional(osg::Plane(m_cutPlaneNormal, m_cutPlanePoint)) : std::nullopt;
}

void Viewer::createCutPlaneVisual()
{
    // An empty scene has a bounding radius of -1, which would turn the square inside out.
    const float radius = std::max(0.0f, m_model.getOSGRootNode()->getBound().radius());
    const osg::ref_ptr square =
        ViewerOverlays::createRectangle({-radius, -radius}, 2 * radius, 2 * radius, {0.5, 0.5, 0.5, 0.2f});

    constexpr auto forcedOff = osg::StateAttribute::OVERRIDE | osg::StateAttribute::OFF;
    osg::StateSet* const state = square->getOrCreateStateSet();
    state->setMode(GL_CULL_FACE, forcedOff);
    // The square lies in the clip plane itself, where rounding would clip parts of it away.
    state->setMode(GL_CLIP_PLANE0, forcedOff);
    state->setMode(GL_LIGHTING, osg::StateAttribute::OFF);
    state->setAttributeAndModes(new osg::PolygonMode(osg::PolygonMode::FRONT_AND_BACK, osg::PolygonMode::FILL));
    state->setAttributeAndModes(new osg::PolygonOffset(-1, 1));
    state->setAttributeAndModes(new osg::BlendFunc);
    // The square is hidden by what is nearer, but writes no depth, so it hides nothing drawn after
    // it.
    state->setAttributeAndModes(new osg::Depth(osg::Depth::LESS, 0, 1, false));
    state->setRenderBinDetails(99, "RenderBin");

    m_cutPlaneTransform = new osg::MatrixTransform;
    m_cutPlaneTransform->setNodeMask(drawing::c_unpickableMask);
    m_cutPlaneTransform->addChild(square);
    m_clipNode->addChild(m_cutPlaneTransform);
}

// Seen from straight above, a normal of (0, 0, 1) has z = 1 in the eye's frame and becomes (0, 0,
// -1), which keeps the lower half. A plane seen edge-on gives 0 and stays. The caps are thus
// updated only when the side changes.
void Viewer::turnCutPlaneAwayFromEye()
{
    // The eye looks along the negative z axis of its own frame.
    if (m_cutPlaneActive && osg::Matrixd::transform3x3(m_cutPlaneNormal, getCamera().getViewMatrix()).z() > 0)
        setCutPlane(-m_cutPlaneNormal, m_cutPlanePoint);
}

} // namespace bv::viewer
