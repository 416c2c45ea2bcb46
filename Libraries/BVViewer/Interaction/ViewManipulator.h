#pragma once

#include "BVViewer/Export.h"

#include <osgGA/StandardManipulator>

namespace bv::viewer {

/// Keeps the camera on an orbit about a centre: the left button rotates, the middle one pans, and the right one and the
/// wheel zoom.
///
/// The eye is at centre + rotation * (0, 0, distance), and up is rotation * (0, 1, 0).
class BV_VIEWER_EXPORT ViewManipulator : public osgGA::StandardManipulator {
public:
    explicit ViewManipulator(int flags = DEFAULT_SETTINGS);

    void setByMatrix(const osg::Matrixd& cameraToWorld) override;
    void setByInverseMatrix(const osg::Matrixd& view) override { setByMatrix(osg::Matrixd::inverse(view)); }
    osg::Matrixd getMatrix() const override;
    osg::Matrixd getInverseMatrix() const override;
    osgUtil::SceneView::FusionDistanceMode getFusionDistanceMode() const override;
    float getFusionDistanceValue() const override { return static_cast<float>(m_distance); }

    void setTransformation(const osg::Vec3d& eye, const osg::Vec3d& center, const osg::Vec3d& up) override;
    void setTransformation(const osg::Vec3d& eye, const osg::Quat& rotation) override;
    void getTransformation(osg::Vec3d& eye, osg::Vec3d& center, osg::Vec3d& up) const override;
    void getTransformation(osg::Vec3d& eye, osg::Quat& rotation) const override;

    const osg::Vec3d& getCenter() const { return m_center; }
    void setCenter(const osg::Vec3d& center) { m_center = center; }
    const osg::Quat& getRotation() const { return m_rotation; }
    void setRotation(const osg::Quat& rotation) { m_rotation = rotation; }
    double getDistance() const { return m_distance; }
    void setDistance(double distance) { m_distance = distance; }

    /// The radius in a window that runs from -1 to 1. It is kept between 0.1 and 1.
    void setTrackballSize(double size);

    /// The share by which a notch changes the distance.
    void setWheelZoomStep(double step) { m_wheelZoomStep = step; }
    void setMinimumDistance(double distance, bool relativeToModelSize);

    /// Off while the pointer is over a handle. Panning and zooming by dragging go on.
    void setRotateAndWheelEnabled(bool enabled) { m_rotateAndWheelEnabled = enabled; }

    /// From the newer pointer position towards the older one.
    void orbitTrackball(float x0, float y0, float x1, float y1, float scale);
    void orbitAroundUpAxis(float dx, float dy, const osg::Vec3f& up);
    void orbitAroundUpAxis(float dx, float dy);

    /// Along the camera's axes.
    void pan(float dx, float dy, float dz = 0);

    /// Multiplies the distance by 1 + dy. At the minimum distance it can push the centre ahead instead.
    void zoom(float dy, bool pushForwardIfNeeded = true);

protected:
    bool handleMouseWheel(const osgGA::GUIEventAdapter& event, osgGA::GUIActionAdapter& view) override;
    bool performMovementLeftMouseButton(double seconds, double dx, double dy) override;
    bool performMovementMiddleMouseButton(double seconds, double dx, double dy) override;
    bool performMovementRightMouseButton(double seconds, double dx, double dy) override;
    bool performMouseDeltaMovement(float dx, float dy) override;
    void applyAnimationStep(double currentProgress, double previousProgress) override;
    bool startAnimationByMousePointerIntersection(const osgGA::GUIEventAdapter& event,
                                                  osgGA::GUIActionAdapter& view) override;
    void allocAnimationData() override { _animationData = new OrbitAnimationData; }

private:
    struct OrbitAnimationData : AnimationData {
        /// Of the centre, over the whole animation.
        osg::Vec3d movement;
    };

    osg::Vec3d getEyeOffset() const { return m_rotation * osg::Vec3d(0, 0, m_distance); }
    void keepUpright();
    osg::Quat trackballAxisAndAngle(const osg::Vec2& first, const osg::Vec2& second) const;
    static float projectToTrackball(float radius, float x, float y);

    osg::Vec3d m_center;
    osg::Quat m_rotation;
    double m_distance = 1;
    double m_trackballSize = 0.8;
    double m_wheelZoomStep = 0.1;
    double m_minimumDistance = 0.05;
    bool m_minimumIsRelative = true;
    bool m_rotateAndWheelEnabled = true;
};

} // namespace bv::viewer
