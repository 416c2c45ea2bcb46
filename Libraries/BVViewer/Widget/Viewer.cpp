/*
 * Shows a model's scene in a Qt widget by driving an embedded OpenSceneGraph viewer. The
 * constructor builds the scene graph, then the cameras and the manipulator, and attaches to the
 * model last. Changes arrive through refresh, which adapts the guides' sizes and schedules a
 * repaint; paintGL then brings camera, cut plane, light and axis view into line before it draws.
 * The model owns the scene, while overlays, guides and handles hang beside it under this viewer's
 * root. Freezing the view stops both refreshing and painting.
 */
#include "BVViewer/Widget/Viewer.h"

#include "BVCore/Guards/ValueRAII.h"
#include "BVCore/Json/JsonWriter.h"
#include "BVGui/Properties/PropertyGridCfg.h"
#include "BVViewer/Api/FrontendAPI.h"
#include "BVViewer/Api/Registry.h"
#include "BVViewer/Api/ViewerAPI.h"
#include "BVViewer/Handles/ClipPlaneManipulator.h"
#include "BVViewer/Interaction/Rubberband.h"
#include "BVViewer/Interaction/ViewManipulator.h"
#include "BVViewer/Interaction/ViewerObjectSelectionHandler.h"
#include "BVViewer/Model/Model.h"
#include "BVViewer/Scene/SceneNodeBase.h"
#include "BVViewer/SceneDrawing/Drawing.h"
#include "BVViewer/SceneDrawing/Textures.h"
#include "BVViewer/SceneGuides/AxisCenterCross.h"
#include "BVViewer/SceneGuides/AxisCross.h"
#include "BVViewer/SceneGuides/WorkingPlane.h"
#include "BVViewer/Settings/ViewerSettings.h"
#include "BVViewer/Widget/ViewerOverlays.h"
#include "BVWidgets/Style/GlobalColorStyle.h"

#include <osg/ClipNode>
#include <osg/LightSource>
#include <osg/Material>
#include <osg/MatrixTransform>
#include <osgViewer/Renderer>
#include <osgViewer/Viewer>

namespace bv::viewer {

namespace {

// This is the full vertical angle; resetView uses half of it to find its distance.
constexpr double fieldOfViewDegrees = 15;
// With the field of view of 15 degrees, this distance shows a height of 2 * 12.5 * tan(7.5°),
// about 3.3 units, around the origin.
constexpr double axisViewDistance = 12.5;
constexpr int axisViewsPerWindow = 6;

/// Refreshing one viewer can reach the client, and through it every viewer again.
bool refreshGuard = false;

void setHeadLightColors(osg::Light& light)
{
    light.setAmbient({0.5, 0.5, 0.5, 1});
    light.setDiffuse({1, 1, 1, 1});
    light.setSpecular({1, 1, 1, 1});
}

/// Adds a group whose content no pick hits.
template <typename Group>
Group* addUnpickable(osg::Group& parent, Group* group)
{
    group->setNodeMask(drawing::c_unpickableMask);
    parent.addChild(group);
    return group;
}

} // namespace

Viewer::Viewer(UID modelID, UID viewerID, double scaleWidth, double scaleHeight, const Color& background,
               const Color& foreground, QWidget* parent)
    : QOpenGLWidget(parent), m_viewerID(viewerID), m_model(Registry::instance().getModel(modelID)),
      m_scaleWidth(scaleWidth), m_scaleHeight(scaleHeight), m_autoBackground(background), m_autoForeground(foreground)
{
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::CrossCursor);
    // Without tracking, Qt reports mouse moves only while a button is down, and hovering would go
    // unnoticed.
    setMouseTracking(true);

    // Materials write their alpha also while they are opaque, which Qt would take for the widget's own.
    setTextureFormat(GL_RGB8);

    checkScenePlugins();
    loadSettings();
    // The order matters: buildViews needs the root node and the axis camera from buildScene, and
    // resetView needs the manipulator from buildViews.
    buildScene();
    buildViews();
    resetView();
    updateBackgroundColor();
    setLightSourceDistance(ViewerSettings::instance().lightSourceDistance);
    FrontendAPI::client().updateSettings(createSettings());

    connect(&GlobalColorStyle::instance(), &GlobalColorStyle::currentStyleChanged, this,
            &Viewer::slotColorStyleChanged);
    // The model learns of the viewer last, when its scene and views are complete.
    m_model.attachViewer(this);
}

Viewer::~Viewer()
{
    // The model lets go of the viewer first, so that it does not reach one that is being taken
    // apart.
    m_model.detachViewer(this);
    m_cutPlaneManipulator.reset();

    // Closing the window frees the scene's OpenGL objects, which needs their context.
    makeCurrent();
    m_mainViewer = nullptr;
    doneCurrent();

    ViewerAPI::viewerDestroyed(m_viewerID);
}

void Viewer::buildScene()
{
    m_rootNode = new osg::Group;
    osg::Switch* const scene = m_model.getOSGRootNode();

    // Only what hangs below the clip node is cut. Overlays, guides and handles are its siblings
    // and stay whole.
    m_clipNode = new osg::ClipNode;
    m_clipNode->addChild(scene);
    m_rootNode->addChild(m_clipNode);

    const std::string& fontPath = Registry::instance().fontPath;
    const osg::ref_ptr<osgText::Font> font = fontPath.empty() ? nullptr : osgText::readRefFontFile(fontPath);
    m_overlays = std::make_unique<ViewerOverlays>(font, width(), height());
    addUnpickable(*m_rootNode, m_overlays->getCamera());

    m_rubberbandTransform = addUnpickable(*m_rootNode, new osg::MatrixTransform);
    m_rubberbandSwitch = new osg::Switch;
    m_rubberbandTransform->addChild(m_rubberbandSwitch);

    m_workingPlane = std::make_unique<WorkingPlane>(scene, addUnpickable(*m_rootNode, new osg::Group));
    m_workingPlane->setVisible(true);
    m_centerAxisCross = std::make_unique<AxisCenterCross>(scene, addUnpickable(*m_rootNode, new osg::Group));

    // The axis camera is not a child of the root. buildViews adds it to the viewer as a slave,
    // with the axis cross as its own scene.
    m_axisCamera = new osg::Camera;
    m_axisCross = std::make_unique<AxisCross>(m_axisCamera.get(), font.get());
    m_axisCross->setVisible(true);

    m_handleSwitch = new osg::Switch;
    // The override switches the cut plane off for everything below, so handles stay visible on
    // both sides of it.
    m_handleSwitch->getOrCreateStateSet()->setMode(GL_CLIP_PLANE0,
                                                   osg::StateAttribute::OVERRIDE | osg::StateAttribute::OFF);
    m_rootNode->addChild(m_handleSwitch);

    m_headLight = new osg::Light(0);
    setHeadLightColors(*m_headLight);
    const osg::ref_ptr lightSource = new osg::LightSource;
    lightSource->setLight(m_headLight);
    m_rootNode->addChild(lightSource);

    const osg::ref_ptr material = new osg::Material;
    // The colours of the vertices replace the material's ambient and diffuse parts, so one
    // material at the root serves geometry of any colour. A shininess of 128 is the highest that
    // OpenGL accepts.
    material->setColorMode(osg::Material::AMBIENT_AND_DIFFUSE);
    material->setShininess(osg::Material::FRONT_AND_BACK, 128);
    osg::StateSet* const state = m_rootNode->getOrCreateStateSet();
    state->setAttributeAndModes(material);
    state->setMode(GL_DEPTH_TEST, osg::StateAttribute::ON);
    // The light is enabled in the root's state, so it reaches everything below the root and not
    // just the children of the light source.
    lightSource->setStateSetModes(*state, osg::StateAttribute::ON);
}

void Viewer::buildViews()
{
    // An embedded window creates no OpenGL context of its own. It draws in the one that Qt has
    // made current.
    m_graphicsWindow = new osgViewer::GraphicsWindowEmbedded(x(), y(), width(), height());

    m_mainViewer = new osgViewer::Viewer;
    // Qt makes the widget's context current on the GUI thread, so drawing has to stay on that
    // thread.
    m_mainViewer->setThreadingModel(osgViewer::Viewer::SingleThreaded);
    // By default, Escape would tell the viewer that it is done; 0 turns that key off.
    m_mainViewer->setKeyEventSetsDone(0);
    m_mainViewer->setSceneData(m_rootNode);
    setHeadLightColors(*m_mainViewer->getLight());

    osg::Camera& camera = getCamera();
    camera.setGraphicsContext(m_graphicsWindow);
    camera.setClearMask(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);

    // The axis view is a second camera of this viewer: two viewers on one window would each draw both scenes.
    m_axisCamera->setGraphicsContext(m_graphicsWindow);
    // With an absolute frame the slave keeps its own matrices. A relative one would have them
    // derived from the main camera's.
    m_axisCamera->setReferenceFrame(osg::Transform::ABSOLUTE_RF);
    m_axisCamera->setRenderOrder(osg::Camera::POST_RENDER);
    // Only depth is cleared: the colours of the scene remain as the background, and nothing in the
    // scene can hide the axis cross.
    m_axisCamera->setClearMask(GL_DEPTH_BUFFER_BIT);
    m_axisCamera->setAllowEventFocus(false);
    // The false keeps the slave from taking over the main scene, so it draws just its own
    // children.
    m_mainViewer->addSlave(m_axisCamera, false);

    m_manipulator = new ViewManipulator(ViewManipulator::UPDATE_MODEL_SIZE | ViewManipulator::PROCESS_MOUSE_WHEEL);
    m_manipulator->setAutoComputeHomePosition(true);
    m_mainViewer->setCameraManipulator(m_manipulator);

    m_selectionHandler = new ViewerObjectSelectionHandler(*this);
    m_mainViewer->addEventHandler(m_selectionHandler);

    updateProjection();
    m_mainViewer->realize();

    // The objects of the scene are made as the first frame draws them, each in the state that it is drawn in. A pass
    // that made them all before, each in the state that it happened to find, would have software rendering compile
    // the programs of those states too, which the frame itself never uses.
    for (osg::Camera* camera : {&getCamera(), m_axisCamera.get()})
        if (auto* renderer = dynamic_cast<osgViewer::Renderer*>(camera->getRenderer()))
            renderer->setCompileOnNextDraw(false);
}

osg::Camera& Viewer::getCamera() const
{
    return *m_mainViewer->getCamera();
}

void Viewer::resizeGL(int width, int height)
{
    // Qt passes logical sizes, and OpenGL needs device pixels: 800 x 600 at a ratio of 1.5 becomes
    // 1200 x 900. The scale given to the constructor is replaced here.
    m_scaleWidth = m_scaleHeight = devicePixelRatioF();
    const int pixelsWide = qRound(width * m_scaleWidth);
    const int pixelsHigh = qRound(height * m_scaleHeight);
    m_graphicsWindow->getEventQueue()->windowResize(0, 0, pixelsWide, pixelsHigh);
    m_graphicsWindow->resized(0, 0, pixelsWide, pixelsHigh);

    // This follows the window's resized call, which rescales the viewports of its cameras itself.
    // The exact ones are set afterwards.
    updateProjection();
    m_overlays->updateOverlayPositions(width, height);
}

void Viewer::updateProjection()
{
    // At least one pixel each way keeps the aspect ratio from dividing by zero while the widget
    // has no height.
    const int pixelsWide = std::max(1, qRound(width() * m_scaleWidth));
    const int pixelsHigh = std::max(1, qRound(height() * m_scaleHeight));
    getCamera().setViewport(0, 0, pixelsWide, pixelsHigh);

    // The axis view has the window's proportions, and its centre lies equally far from the left and the bottom.
    const int axisWidth = pixelsWide / axisViewsPerWindow;
    const int axisHeight = pixelsHigh / axisViewsPerWindow;
    const int side = std::min(axisWidth, axisHeight);
    // A window of 1200 x 600 gives an axis view of 200 x 100 and a side of 100. The viewport then
    // starts at (-50, 0), partly outside the window, and its centre lies at (50, 50).
    m_axisCamera->setViewport((side - axisWidth) / 2, (side - axisHeight) / 2, axisWidth, axisHeight);

    // Both viewports have about the same proportions, so one aspect ratio serves both. For the
    // main camera, the depth range of 1 to 10000 is a starting value that drawing fits to the
    // scene.
    for (osg::Camera* camera : {&getCamera(), m_axisCamera.get()})
        camera->setProjectionMatrixAsPerspective(fieldOfViewDegrees, double(pixelsWide) / pixelsHigh, 1, 10000);
}

void Viewer::paintGL()
{
    if (m_freezeView)
        return;
    // The ratio can change without a resize, for instance when the window moves to another screen,
    // so it is compared before each frame.
    if (m_scaleWidth != devicePixelRatioF())
        resizeGL(width(), height());

    // The update traversal below moves the camera too, but the steps in between need this frame's
    // view already.
    m_manipulator->updateCamera(getCamera());
    turnCutPlaneAwayFromEye();

    const osg::Vec3d towardsEye = m_manipulator->getRotation() * osg::Vec3d(0, 0, 1);
    const osg::Vec3d up = m_manipulator->getRotation() * osg::Vec3d(0, 1, 0);
    placeHeadLight(towardsEye);
    // The axis camera looks at the origin from the main view's direction and from a fixed
    // distance, so the cross turns with the scene but neither shifts nor zooms.
    m_axisCamera->setViewMatrixAsLookAt(towardsEye * axisViewDistance, {}, up);

    // QOpenGLWidget draws into a framebuffer object of its own, which can be replaced, for example
    // on a resize, so its ID is passed on for each frame.
    m_graphicsWindow->setDefaultFboId(defaultFramebufferObject());
    // These three calls are the viewer's frame() without its event traversal, so painting does not
    // handle queued events.
    m_mainViewer->advance();
    m_mainViewer->updateTraversal();
    m_mainViewer->renderingTraversals();

    // Only now does the camera's depth range, which limits a pick, fit the scene.
    m_selectionHandler->updateHoverIfStale();
}

void Viewer::placeHeadLight(const osg::Vec3d& towardsEye)
{
    const osg::BoundingSphere& scene = m_model.getOSGRootNode()->getBound();
    // OpenSceneGraph gives an empty bound a negative radius, so an empty scene counts as one of
    // radius 1 placed at the bound's centre.
    const bool hasExtent = scene.radius() > 0;
    const double distance = (hasExtent ? scene.radius() : 1) * m_lightDistanceFactor;

    // The fourth component tells OpenGL the kind of light: 0 makes it a direction with parallel
    // rays, and 1 a position from which the distance counts.
    m_headLight->setPosition(m_lightDistanceInfinite ? osg::Vec4(towardsEye, 0)
                                                     : osg::Vec4(scene.center() + towardsEye * distance, 1));
    m_headLight->setDirection(towardsEye);

    // The intensity 1 / (constant + linear * d) is 1 at the scene's centre.
    m_headLight->setConstantAttenuation(hasExtent ? 0.9f : 1);
    // With a radius of 10 and a factor of 2 the distance is 20 and the linear part 0.005. That
    // gives 1 / (0.9 + 0.1) = 1 at the centre, about 1.05 at a distance of 10 and about 0.95 at
    // 30.
    m_headLight->setLinearAttenuation(hasExtent ? static_cast<float>(0.1 / distance) : 0);
}

void Viewer::refresh()
{
    // A refresh that comes back through the client while another is running, for this or any other
    // viewer, ends here. Without this, updateSettings below could call refresh without end.
    if (m_freezeView || refreshGuard)
        return;
    const ValueRAII guard(refreshGuard, true);

    if (!m_freezeWorkingPlane) {
        if (m_workingPlane->refreshAutomaticSize())
            FrontendAPI::client().updateSettings(createSettings());
        m_centerAxisCross->refreshSize();
    }
    // The view was last reset without content, so the first geometry to appear gets a view that
    // fits it. resetView then clears the flag, and later additions leave the user's view alone.
    if (m_lastPlotEmpty && m_model.getOSGRootNode()->getBound().radius() > 0)
        resetView();

    // The scene may have changed under a resting mouse. The hover is found again after the next
    // paint, when the depth range fits.
    m_selectionHandler->markHoverStale();
    update();
}

void Viewer::resetView()
{
    updateProjection();
    // The manipulator takes its home position from this node's bound, so the node is set before
    // home is called.
    m_manipulator->setNode(m_model.getOSGRootNode());
    m_mainViewer->home();

    m_lastPlotEmpty = m_model.getOSGRootNode()->getBound().radius() <= 0;
    if (m_lastPlotEmpty) {
        const double radius = ViewerSettings::instance().workingPlaneDefaultSize;
        // At this distance a sphere of the given radius just touches the edges of the field of
        // view: for a radius of 10 it is 10 / sin(7.5°), about 76.6.
        m_manipulator->setDistance(radius / std::sin(osg::DegreesToRadians(fieldOfViewDegrees / 2)));
    }

    // The slanted view is added to the rotation that home has just set. Before home it would be
    // lost, and as home starts afresh, repeated resets do not add up.
    m_manipulator->setRotation(m_manipulator->getRotation() * osg::Quat(osg::DegreesToRadians(-27.0), osg::X_AXIS) *
                               osg::Quat(osg::DegreesToRadians(45.0), osg::Z_AXIS));
}

void Viewer::freeze3DView(bool freeze)
{
    m_freezeView = freeze;
    // When freezing, this returns at once. When the view is released, it catches up on the changes
    // that were skipped.
    refresh();
}

void Viewer::setTransformation(const osg::Matrixd& transformation)
{
    // The guides and the rubberband move into the working coordinates together. The scene itself
    // is not transformed.
    m_workingTransformation = transformation;
    m_workingPlane->setTransformation(transformation);
    m_centerAxisCross->setTransformation(transformation);
    m_axisCross->setTransformation(transformation);
    m_rubberbandTransform->setMatrix(transformation);
}

void Viewer::toggleAxisCross()
{
    m_axisCross->setVisible(!m_axisCross->isVisible());
}

void Viewer::toggleCenterAxisCross()
{
    m_centerAxisCross->setVisible(!m_centerAxisCross->isVisible());
}

void Viewer::toggleWorkingPlane()
{
    if (m_workingPlane->setVisible(!m_workingPlane->isVisible()))
        FrontendAPI::client().updateSettings(createSettings());
}

void Viewer::setTabNames(const std::string& tabName, const std::string& versionGraphTabName)
{
    m_tabName = tabName;
    m_versionGraphTabName = versionGraphTabName;
}

bool Viewer::propertyGridValuesChanged(const std::list<const Property*>& properties)
{
    return m_model.propertyGridValuesChanged(properties);
}

bool Viewer::requestVisualizationIfNeeded(UID entityID)
{
    SceneNodeBase* const node = m_model.findSceneNodeByEntityID(entityID);
    // An entity without a node in this model gives false, as does a node that asks for nothing.
    return node && node->requestVisualizationIfNeeded();
}

void Viewer::setColorScaleOverlay(const ColorScale* scale)
{
    m_overlays->setColorScale(scale);
    // An overlay does not change the scene, so a repaint is enough, and guides and hover need no
    // refresh.
    update();
}

void Viewer::showInstructionMessage(const std::string& text)
{
    m_overlays->setInstructionMessage(text);
    refresh();
}

void Viewer::showInfoBox(const std::string& text)
{
    if (m_overlays->setInfoText(text))
        update();
}

void Viewer::setCursorText(const std::string& text)
{
    // The cursor is kept in device pixels, while the overlays use logical ones with y counted from
    // the other edge: with a height of 600, a scale of 2 and a y of 200, the text goes to 600 -
    // 100 = 500.
    if (m_overlays->setCursorText(text, m_mouseCursorX / m_scaleWidth, height() - m_mouseCursorY / m_scaleHeight))
        update();
}

void Viewer::getDebugInformation(JsonValue& object, JsonAllocator& allocator) const
{
    json::Writer(object, allocator)
        .add("ViewerID", m_viewerID)
        .addObject("Model", [&](json::Writer& model) { model.add("ModelID", m_model.getViewerModelID()); })
        .add("ScaleWidth", m_scaleWidth)
        .add("ScaleHeight", m_scaleHeight)
        .add("LeftButtonDown", m_buttonsDown.testFlag(Qt::LeftButton))
        .add("MiddleButtonDown", m_buttonsDown.testFlag(Qt::MiddleButton))
        .add("RightButtonDown", m_buttonsDown.testFlag(Qt::RightButton))
        .addObject("SelectionHandler",
                   [&](json::Writer& handler) {
                       // The handler works for this viewer alone, so its model and creator are
                       // given from the viewer's own members.
                       handler.add("ModelID", m_model.getViewerModelID())
                           .add("IsActive", m_selectionHandler->isActive())
                           .addObject("Creator", [&](json::Writer& creator) { creator.add("ViewerID", m_viewerID); })
                           .add("LastHeight", m_selectionHandler->getTracking().lastHeight);
                   })
        .add("LightSourceDistance", m_lightDistanceFactor)
        .add("LightSourceDistanceInfinite", m_lightDistanceInfinite)
        .add("VersionGraphTabName", m_versionGraphTabName)
        .add("LastPlotEmpty", m_lastPlotEmpty)
        .add("FreezeViewFlag", m_freezeView)
        .add("ClipPlaneActive", m_cutPlaneActive)
        .add("CursorText", m_overlays->getCursorText())
        .add("MouseCursorX", m_mouseCursorX)
        .add("MouseCursorY", m_mouseCursorY)
        .add("ViewColorAutoBackgroundR", m_autoBackground.r())
        .add("ViewColorAutoBackgroundG", m_autoBackground.g())
        .add("ViewColorAutoBackgroundB", m_autoBackground.b())
        .add("FreezeWorkingPlane", m_freezeWorkingPlane);
}

} // namespace bv::viewer
