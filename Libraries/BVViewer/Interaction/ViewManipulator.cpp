/*
 * Implements an orbiting camera whose pose is a centre, a rotation and a distance, from which the
 * eye is derived on demand. The mouse handlers scale the pointer's movement and pass it to the
 * orbit, pan and zoom methods, which change those three values; the matrix getters then build the
 * camera's matrices from them. With a fixed vertical axis the left button turns by yaw and pitch,
 * otherwise by a virtual trackball. A wheel notch can also start an animation that shifts the
 * centre towards the point under the pointer.
 */
#include "BVViewer/Interaction/ViewManipulator.h"

#include <algorithm>

namespace bv::viewer {

ViewManipulator::ViewManipulator(int flags) : StandardManipulator(flags)
{
    // A positive time makes the base class allocate the animation data through allocAnimationData,
    // and sends handleMouseWheel down its animated path.
    if (flags & SET_CENTER_ON_WHEEL_FORWARD_MOVEMENT)
        setAnimationTime(0.2);
    setAllowThrow(false);
    setVerticalAxisFixed(false);
}

void ViewManipulator::keepUpright()
{
    if (getVerticalAxisFixed())
        fixVerticalAxis(m_center, m_rotation, true);
}

void ViewManipulator::setByMatrix(const osg::Matrixd& cameraToWorld)
{
    // The matrix holds no orbit distance, so the current one is kept and the centre is placed that
    // far ahead on the camera's -z axis.
    m_center = osg::Vec3d(0, 0, -m_distance) * cameraToWorld;
    m_rotation = cameraToWorld.getRotate();
    keepUpright();
}

osg::Matrixd ViewManipulator::getMatrix() const
{
    // OSG multiplies row vectors, so the leftmost matrix applies first: back by the distance,
    // turn, then shift to the centre. getInverseMatrix undoes these steps in reverse order, so the
    // two must change together.
    return osg::Matrixd::translate(0, 0, m_distance) * osg::Matrixd::rotate(m_rotation) *
           osg::Matrixd::translate(m_center);
}

osg::Matrixd ViewManipulator::getInverseMatrix() const
{
    return osg::Matrixd::translate(-m_center) * osg::Matrixd::rotate(m_rotation.inverse()) *
           osg::Matrixd::translate(0, 0, -m_distance);
}

osgUtil::SceneView::FusionDistanceMode ViewManipulator::getFusionDistanceMode() const
{
    // Makes stereo rendering take its distance from getFusionDistanceValue, which is the orbit's.
    return osgUtil::SceneView::USE_FUSION_DISTANCE_VALUE;
}

void ViewManipulator::setTransformation(const osg::Vec3d& eye, const osg::Vec3d& center, const osg::Vec3d& up)
{
    m_center = center;
    m_distance = (center - eye).length();
    // lookAt yields the world-to-camera matrix, hence the inverse.
    m_rotation = osg::Matrixd::lookAt(eye, center, up).getRotate().inverse();
    keepUpright();
}

void ViewManipulator::setTransformation(const osg::Vec3d& eye, const osg::Quat& rotation)
{
    m_rotation = rotation;
    // getEyeOffset reads m_rotation, so the rotation has to be set first.
    m_center = eye - getEyeOffset();
    keepUpright();
}

void ViewManipulator::getTransformation(osg::Vec3d& eye, osg::Vec3d& center, osg::Vec3d& up) const
{
    center = m_center;
    eye = m_center + getEyeOffset();
    up = m_rotation * osg::Vec3d(0, 1, 0);
}

void ViewManipulator::getTransformation(osg::Vec3d& eye, osg::Quat& rotation) const
{
    eye = m_center + getEyeOffset();
    rotation = m_rotation;
}

void ViewManipulator::setTrackballSize(double size)
{
    m_trackballSize = std::clamp(size, 0.1, 1.0);
    if (m_trackballSize != size) {
        OSG_WARN << "Warning: TrackballManipulator::setTrackballSize(float) of " << size
                 << (size < m_trackballSize ? " is below permitted minimum, clamping to "
                                            : " is above permitted maximum, clamping to ")
                 << m_trackballSize << "." << std::endl;
    }
}

void ViewManipulator::setMinimumDistance(double distance, bool relativeToModelSize)
{
    m_minimumDistance = distance;
    m_minimumIsRelative = relativeToModelSize;
}

float ViewManipulator::projectToTrackball(float radius, float x, float y)
{
    // A sphere in the middle, which continues smoothly as a hyperbola.
    const float distance = std::hypot(x, y);
    // With radius 0.8 the two parts meet at a distance of about 0.566, where both give 0.566. At
    // 0.48 the sphere gives 0.64, and at 0.8 the hyperbola gives 0.4.
    return distance * distance < radius * radius / 2 ? std::sqrt(radius * radius - distance * distance)
                                                     : radius * radius / (2 * distance);
}

osg::Quat ViewManipulator::trackballAxisAndAngle(const osg::Vec2& first, const osg::Vec2& second) const
{
    const auto onBall = [&](const osg::Vec2& pointer) {
        const float height = projectToTrackball(static_cast<float>(m_trackballSize), pointer.x(), pointer.y());
        // Turned into world coordinates, so that the resulting rotation can be applied after the
        // current one.
        return m_rotation * osg::Vec3d(pointer.x(), pointer.y(), height);
    };
    const osg::Vec3d from = onBall(first);
    const osg::Vec3d to = onBall(second);
    // The angle is half of what the chord spans on the ball. Points on the hyperbola can lie more
    // than a diameter apart, and the limit of 1 keeps asin from returning NaN. Equal points give a
    // zero axis, which osg::Quat takes as no rotation.
    return {std::asin(std::min((to - from).length() / (2 * m_trackballSize), 1.0)), to ^ from};
}

void ViewManipulator::orbitTrackball(float x0, float y0, float x1, float y1, float scale)
{
    // The scale stretches the step backwards from the newer point: with x0 = 0.1, x1 = 0 and scale
    // 2, the turn is measured from x = -0.1.
    m_rotation *= trackballAxisAndAngle({x0 + (x1 - x0) * scale, y0 + (y1 - y0) * scale}, {x0, y0});
}

void ViewManipulator::orbitAroundUpAxis(float dx, float dy, const osg::Vec3f& up)
{
    rotateYawPitch(m_rotation, dx, dy, up);
}

void ViewManipulator::orbitAroundUpAxis(float dx, float dy)
{
    orbitAroundUpAxis(dx, dy, getUpVector(getCoordinateFrame(m_center)));
}

void ViewManipulator::pan(float dx, float dy, float dz)
{
    m_center += m_rotation * osg::Vec3d(dx, dy, dz);
}

void ViewManipulator::zoom(float dy, bool pushForwardIfNeeded)
{
    const double minimum = m_minimumDistance * (m_minimumIsRelative ? std::max(_modelSize, 0.0) : 1);
    // With a minimum of 0.5, a distance of 0.52 and dy = -0.1, the new distance would be 0.468.
    // The distance then stays, and the centre moves 0.052 ahead, because the eye offset points
    // backwards and dy is negative.
    if (const double distance = m_distance * (1 + dy); distance > minimum)
        m_distance = distance;
    else if (pushForwardIfNeeded)
        m_center += getEyeOffset() * dy;
    else
        m_distance = minimum;
}

bool ViewManipulator::handleMouseWheel(const osgGA::GUIEventAdapter& event, osgGA::GUIActionAdapter& view)
{
    using Adapter = osgGA::GUIEventAdapter;
    const Adapter::ScrollingMotion motion = event.getScrollingMotion();
    if (!m_rotateAndWheelEnabled || (motion != Adapter::SCROLL_UP && motion != Adapter::SCROLL_DOWN))
        return false;

    const double step = motion == Adapter::SCROLL_UP ? m_wheelZoomStep : -m_wheelZoomStep;
    // A negative step zooms in, and only then does the centre move. Further notches during an
    // animation zoom but do not restart it.
    if (_flags & SET_CENTER_ON_WHEEL_FORWARD_MOVEMENT && step < 0) {
        if (getAnimationTime() <= 0)
            setCenterByMousePointerIntersection(event, view);
        else if (!isAnimating())
            startAnimationByMousePointerIntersection(event, view);
    }

    zoom(static_cast<float>(step));
    view.requestRedraw();
    view.requestContinuousUpdate(isAnimating() || _thrown);
    return true;
}

bool ViewManipulator::performMovementLeftMouseButton(double seconds, double dx, double dy)
{
    if (!m_rotateAndWheelEnabled)
        return true;
    if (getVerticalAxisFixed()) {
        orbitAroundUpAxis(static_cast<float>(2 * dx), static_cast<float>(2 * dy));
    } else {
        // _ga_t0 is the newer event and _ga_t1 the older, the order that orbitTrackball expects.
        orbitTrackball(_ga_t0->getXnormalized(), _ga_t0->getYnormalized(), _ga_t1->getXnormalized(),
                       _ga_t1->getYnormalized(), 2 * getThrowScale(seconds));
    }
    return true;
}

bool ViewManipulator::performMovementMiddleMouseButton(double seconds, double dx, double dy)
{
    // Negative, so that the scene follows the pointer. The factor grows with the distance: at
    // distance 10 without a throw, dx = 0.1 pans by -0.3.
    const double scale = -0.3 * m_distance * getThrowScale(seconds);
    pan(static_cast<float>(dx * scale), static_cast<float>(dy * scale));
    return true;
}

bool ViewManipulator::performMovementRightMouseButton(double seconds, double, double dy)
{
    zoom(static_cast<float>(dy * getThrowScale(seconds)));
    return true;
}

bool ViewManipulator::performMouseDeltaMovement(float dx, float dy)
{
    if (getVerticalAxisFixed())
        orbitAroundUpAxis(dx, dy);
    else
        orbitTrackball(0, 0, dx, dy, 1);
    return true;
}

bool ViewManipulator::startAnimationByMousePointerIntersection(const osgGA::GUIEventAdapter& event,
                                                               osgGA::GUIActionAdapter& view)
{
    auto* const animation = dynamic_cast<OrbitAnimationData*>(_animationData.get());
    osg::Vec3d eye, center, up;
    // Saved first, because the base method sets the new centre at once. The difference becomes the
    // movement, and restoring the old pose leaves it to applyAnimationStep to cover it gradually.
    getTransformation(eye, center, up);
    if (!animation || !setCenterByMousePointerIntersection(event, view))
        return false;

    animation->start(event.getTime());
    animation->movement = m_center - center;
    setTransformation(eye, center, up);
    return true;
}

void ViewManipulator::applyAnimationStep(double currentProgress, double previousProgress)
{
    const auto* const animation = dynamic_cast<OrbitAnimationData*>(_animationData.get());
    if (!animation)
        return;

    osg::Vec3d eye, center, up;
    getTransformation(eye, center, up);
    // Adds only the progress since the last step, so that the steps sum to the whole movement:
    // going from 0.25 to 0.5 adds a quarter. The eye stays, so distance and rotation follow from
    // the new centre.
    center += animation->movement * (currentProgress - previousProgress);
    // The function reads the old up vector and writes the new one through references, so the input
    // is passed as a copy.
    if (getVerticalAxisFixed())
        fixVerticalAxis(center - eye, osg::Vec3d(up), up, getUpVector(getCoordinateFrame(center)), false);
    setTransformation(eye, center, up);
}

} // namespace bv::viewer
