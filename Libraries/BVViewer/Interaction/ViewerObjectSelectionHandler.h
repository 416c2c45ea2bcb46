#pragma once

#include "BVViewer/Interaction/Rubberband.h"

#include <osg/Matrixd>
#include <osgGA/GUIEventHandler>

namespace osgUtil {
class Intersector;
}

namespace bv::viewer {

class Model;
class Viewer;

/// Turns a viewer's pointer events into picks: hovering, selecting, choosing the orbit's centre, dragging handles and
/// placing the points of a rubberband. It lets every event pass on to the camera.
class ViewerObjectSelectionHandler : public osgGA::GUIEventHandler {
public:
    explicit ViewerObjectSelectionHandler(Viewer& viewer);

    using GUIEventHandler::handle;
    bool handle(const osgGA::GUIEventAdapter& event, osgGA::GUIActionAdapter& view) override;

    /// It is active while the pointer is inside the viewer.
    bool isActive() const { return m_isActive; }
    void setActive(bool active);

    /// A resting pointer is picked again only when the scene, of which this tells, or the camera has changed.
    void markHoverStale() { m_hoverIsStale = true; }
    void updateHoverIfStale();

    const PointerTracking& getTracking() const { return m_tracking; }
    void setTracking(const PointerTracking& tracking) { m_tracking = tracking; }

private:
    struct Ray {
        osg::Vec3d origin;
        osg::Vec3d direction;
    };

    void select(bool addToSelection);
    void pickOrbitCentre();
    void moveHandle(bool isPress);
    void hover();

    osg::ref_ptr<osgUtil::Intersector> createIntersector() const;
    osg::ref_ptr<osgUtil::Intersector> pick(unsigned firstMask) const;
    void runPass(osgUtil::Intersector& intersector, unsigned mask) const;
    void dropCutAwayHits(osgUtil::Intersector& intersector) const;
    double getSceneRadius() const;

    void commitRubberbandPoint(Rubberband& rubberband);
    void trackRubberbandPointer(Rubberband& rubberband);

    /// In working-plane coordinates.
    Ray getPointerRay() const;
    void trackInPlane(Rubberband& rubberband, const Ray& ray);
    void trackHeight(Rubberband& rubberband, const Ray& ray);
    void updateMeasurementText(const osg::Vec3d& point, const std::optional<osg::Vec3f>& previous);

    Viewer& m_viewer;
    Model& m_model;
    bool m_isActive = false;
    PointerTracking m_tracking;

    /// In OpenGL pixels, from the lower left.
    osg::Vec2d m_pointer;
    bool m_isHovering = false;
    bool m_hoverIsStale = false;
    osg::Matrixd m_hoveredView;
};

} // namespace bv::viewer
