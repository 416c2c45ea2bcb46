/*
 * Keeps a cut plane in step with two arrows that share a point and face opposite ways. A change of
 * either arrow moves the plane and both arrows to its position.
 */
#include "BVViewer/Handles/ClipPlaneManipulator.h"

#include "BVViewer/Model/Model.h"
#include "BVViewer/Widget/Viewer.h"

namespace bv::viewer {

namespace {

HandleArrow createPlaneArrow(const Viewer& viewer, const osg::Vec3d& point, const osg::Vec3d& direction)
{
    // An empty bounding sphere has a radius of -1, which is raised to 0 here. A radius of 100
    // gives 15 and 2.
    const double radius = std::max(0.0f, viewer.getModel().getOSGRootNode()->getBound().radius());
    return {point, direction, {1, 0, 0, 1}, 0.15 * radius, 0.02 * radius};
}

} // namespace

ClipPlaneManipulator::ClipPlaneManipulator(Viewer& viewer, const osg::Vec3d& point, const osg::Vec3d& normal)
    : m_viewer(viewer), m_forward(createPlaneArrow(viewer, point, normal)),
      m_backward(createPlaneArrow(viewer, point, -normal))
{
    for (HandleArrow* arrow : {&m_forward, &m_backward}) {
        arrow->addNotifier(this);
        m_viewer.addHandler(arrow);
    }
}

ClipPlaneManipulator::~ClipPlaneManipulator()
{
    // The viewer was given the addresses of these members, so they are removed before they are
    // destroyed.
    m_viewer.removeHandler(&m_forward);
    m_viewer.removeHandler(&m_backward);
}

void ClipPlaneManipulator::handlerChanged(HandlerBase* handle)
{
    const osg::Vec3d point = handle->getPosition();
    // The forward direction is used for either arrow, since that of the backward one would flip
    // the plane.
    m_viewer.setCutPlane(m_forward.getDirection(), point);
    m_forward.setPosition(point);
    m_backward.setPosition(point);
}

} // namespace bv::viewer
