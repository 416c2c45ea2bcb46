#pragma once

#include "BVCore/Color/Color.h"
#include "BVCore/Types/UID.h"
#include "BVViewer/Export.h"
#include "BVWidgets/Base/WidgetBase.h"

#include <QOpenGLWidget>
#include <osg/Matrixd>
#include <osg/Node>
#include <osg/Plane>

#include <list>
#include <memory>
#include <optional>
#include <vector>

namespace osg {
class Camera;
class ClipNode;
class Light;
class MatrixTransform;
class Switch;
} // namespace osg

namespace osgGA {
class EventQueue;
}

namespace osgViewer {
class GraphicsWindowEmbedded;
class Viewer;
} // namespace osgViewer

namespace bv {
class Property;
class PropertyGridCfg;
} // namespace bv

namespace bv::viewer {

class AxisCenterCross;
class AxisCross;
class ClipPlaneManipulator;
class HandlerBase;
class Model;
class Rubberband;
class ViewManipulator;
class ViewerObjectSelectionHandler;
class ViewerOverlays;
class WorkingPlane;
struct ColorScale;

/// The 3D view of a model. It draws with fixed-function OpenGL, and only when something has changed.
class BV_VIEWER_EXPORT Viewer : public QOpenGLWidget, public WidgetBase {
    Q_OBJECT

public:
    /// Throws std::out_of_range for an unknown model. The colours show while the colour style has none.
    Viewer(UID modelID, UID viewerID, double scaleWidth, double scaleHeight, const Color& background,
           const Color& foreground, QWidget* parent);
    ~Viewer() override;

    QWidget* getQWidget() override { return this; }
    const QWidget* getQWidget() const override { return this; }

    UID getViewerID() const { return m_viewerID; }
    Model& getModel() const { return m_model; }
    osg::Camera& getCamera() const;
    ViewManipulator& getManipulator() const { return *m_manipulator; }

    /// Adapts the working plane to the scene, frames the first content, and asks for a repaint.
    void refresh();

    /// Looks at the whole model from the front right and above.
    void resetView();

    /// A frozen viewer keeps its picture and ignores input.
    void freeze3DView(bool freeze);

    /// Keeps the working plane and the centre cross at their size.
    void setFreezeWorkingPlane(bool freeze) { m_freezeWorkingPlane = freeze; }

    /// The working coordinate system, which the plane, the crosses and rubberbands follow.
    const osg::Matrixd& getTransformation() const { return m_workingTransformation; }
    void setTransformation(const osg::Matrixd& transformation);

    void toggleAxisCross();
    void toggleCenterAxisCross();
    void toggleWorkingPlane();
    void setTabNames(const std::string& tabName, const std::string& versionGraphTabName);
    bool propertyGridValuesChanged(const std::list<const Property*>& properties);
    bool requestVisualizationIfNeeded(UID entityID);
    void getDebugInformation(JsonValue& object, JsonAllocator& allocator) const;

    // Settings.

    static PropertyGridCfg createSettings();
    static void applySettings(const PropertyGridCfg& settings);
    void settingsItemChanged(const Property* item);
    void setClearColor(const Color& background);

    /// To the nearest multiple of the set step, halves away from zero.
    static double snapDimension(double length);
    static double snapAngle(double degrees);

    // The cut plane. It keeps the side of its normal, which each frame turns away from the eye.

    void toggleCutPlane();

    /// Only while the cut plane is on.
    void setCutPlane(const osg::Vec3d& normal, const osg::Vec3d& point);

    /// Empty while it is off.
    std::optional<osg::Plane> getCutPlane() const;

    // Overlays.

    /// Null hides the scale.
    void setColorScaleOverlay(const ColorScale* scale);
    void showInstructionMessage(const std::string& text);
    void removeInstructionMessage() { showInstructionMessage({}); }
    void showInfoBox(const std::string& text);
    void removeInfoBox() { showInfoBox({}); }
    void setCursorText(const std::string& text);
    const ViewerOverlays& getOverlays() const { return *m_overlays; }

    // Handles, which stay their manipulator's.

    void addHandler(HandlerBase* handle);
    void removeHandler(HandlerBase* handle);
    const std::list<HandlerBase*>& getHandlers() const { return m_handlerList; }
    HandlerBase* getHoveredHandler() const { return m_hoveredHandler; }

    /// Takes the paths of what lies under the pointer, nearest first.
    void updateHandlerHover(const std::vector<osg::NodePath>& hits);

    // Rubberbands.

    void createRubberband(uint16_t serviceID, const std::string& note, const std::string& configurationJson);
    void cancelRubberband();

    /// Reports the shape to the client. It stays on show until it is cancelled.
    void finishRubberband();

    /// Null also when it is finished.
    Rubberband* getRunningRubberband() const;

public Q_SLOTS:
    void slotColorStyleChanged();
    void slotUpdateViewerSettings();

protected:
    bool event(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void resizeGL(int width, int height) override;
    void paintGL() override;

private:
    void buildScene();
    void buildViews();
    void loadSettings();
    void updateProjection();
    void placeHeadLight(const osg::Vec3d& towardsEye);

    void applySettingsChange(const std::string& path);
    void updateBackgroundColor();
    void applyColors(const Color& background, const Color& foreground);
    void setLightSourceDistance(const std::string& distance);
    static void applyDisplaySettings(osg::Node& branch);

    void createCutPlaneVisual();
    void turnCutPlaneAwayFromEye();

    /// Notes where the pointer is, and whether Ctrl is held, for the event that is about to be queued.
    osgGA::EventQueue& trackPointer(const QMouseEvent& event);
    void dispatchEvents();
    void handleCommandKey(int key);
    void takeBackRubberbandPoint();

    UID m_viewerID;
    Model& m_model;
    double m_scaleWidth;
    double m_scaleHeight;
    std::string m_tabName;
    std::string m_versionGraphTabName;

    osg::ref_ptr<osgViewer::GraphicsWindowEmbedded> m_graphicsWindow;
    osg::ref_ptr<osgViewer::Viewer> m_mainViewer;
    osg::ref_ptr<osg::Camera> m_axisCamera;
    osg::ref_ptr<ViewManipulator> m_manipulator;
    osg::ref_ptr<ViewerObjectSelectionHandler> m_selectionHandler;

    osg::ref_ptr<osg::Group> m_rootNode;
    osg::ref_ptr<osg::ClipNode> m_clipNode;
    osg::ref_ptr<osg::Light> m_headLight;
    double m_lightDistanceFactor = 2;
    bool m_lightDistanceInfinite = false;
    Color m_autoBackground;
    Color m_autoForeground;

    std::unique_ptr<ViewerOverlays> m_overlays;
    std::unique_ptr<WorkingPlane> m_workingPlane;
    std::unique_ptr<AxisCross> m_axisCross;
    std::unique_ptr<AxisCenterCross> m_centerAxisCross;
    osg::Matrixd m_workingTransformation;

    osg::ref_ptr<osg::Switch> m_handleSwitch;
    std::list<HandlerBase*> m_handlerList;
    HandlerBase* m_hoveredHandler = nullptr;

    osg::ref_ptr<osg::MatrixTransform> m_rubberbandTransform;
    osg::ref_ptr<osg::Switch> m_rubberbandSwitch;
    std::unique_ptr<Rubberband> m_currentRubberband;

    bool m_cutPlaneActive = false;
    osg::Vec3d m_cutPlaneNormal;
    osg::Vec3d m_cutPlanePoint;
    osg::ref_ptr<osg::MatrixTransform> m_cutPlaneTransform;
    std::unique_ptr<ClipPlaneManipulator> m_cutPlaneManipulator;

    Qt::MouseButtons m_buttonsDown;
    /// In OpenGL pixels, from the top left.
    float m_mouseCursorX = 0;
    float m_mouseCursorY = 0;

    /// The view was last reset on an empty scene.
    bool m_lastPlotEmpty = true;
    bool m_freezeView = false;
    bool m_freezeWorkingPlane = false;
};

} // namespace bv::viewer
