/*
 * Turns the pointer's position into picks on the scene and hands the results to the model, the
 * viewer, a handle or the running rubberband. handle stores the position and chooses the action,
 * and the actions read the position from there. Model picks go through pick, which builds an
 * intersector to suit the display and selection modes, runs it from the camera and drops what the
 * cut plane hides. Rubberband steps instead intersect the pointer's ray with a plane by
 * calculation, and m_tracking carries the last point and height from one step to the next.
 */
#include "BVViewer/Interaction/ViewerObjectSelectionHandler.h"

#include "BVSystem/Text/NumberText.h"
#include "BVViewer/Handles/HandlerBase.h"
#include "BVViewer/Handles/HandlerIntersector.h"
#include "BVViewer/Interaction/IndexingVisitor.h"
#include "BVViewer/Interaction/LineIntersector.h"
#include "BVViewer/Interaction/ViewManipulator.h"
#include "BVViewer/Model/Model.h"
#include "BVViewer/SceneDrawing/Drawing.h"
#include "BVViewer/Widget/Viewer.h"

#include <osg/Camera>
#include <osgUtil/PolytopeIntersector>

namespace bv::viewer {

namespace {

constexpr auto windowFrame = osgUtil::Intersector::WINDOW;
// Half the side of the picking box, before scaling by the device pixel ratio: at a ratio of 2 the
// box reaches 10 window pixels each way.
constexpr double edgePickPixels = 5;
// Ties the tolerance to the scene's size: a radius of 50 gives 0.5.
constexpr double wireframePickShareOfRadius = 0.01;

/// The cosine below which a ray counts as parallel to a plane.
constexpr double grazingLimit = 1e-6;

std::string formatDouble(double value)
{
    return NumberText::toFixed(value);
}

} // namespace

ViewerObjectSelectionHandler::ViewerObjectSelectionHandler(Viewer& viewer)
    : m_viewer(viewer), m_model(viewer.getModel())
{}

void ViewerObjectSelectionHandler::setActive(bool active)
{
    // Hovering is cleared either way, so updateHoverIfStale cannot pick at an outdated position
    // before the next pointer event.
    m_isActive = active;
    m_isHovering = false;
}

bool ViewerObjectSelectionHandler::handle(const osgGA::GUIEventAdapter& event, osgGA::GUIActionAdapter&)
{
    using Adapter = osgGA::GUIEventAdapter;
    constexpr int pointerEvents =
        Adapter::PUSH | Adapter::RELEASE | Adapter::DOUBLECLICK | Adapter::DRAG | Adapter::MOVE;
    const Adapter::EventType type = event.getEventType();
    if (!m_isActive || !(type & pointerEvents))
        return false;

    // The event has been mirrored about the last row of pixels, not about the window's edge.
    m_pointer.set(event.getX(), event.getY() + 1);
    // Also true on the release of the last button, so hovering resumes without a further move.
    m_isHovering = event.getButtonMask() == 0;
    const int button = type & (Adapter::DRAG | Adapter::MOVE) ? 0 : event.getButton();

    // Double clicks are tested before the handle branch, since the left button is also down during
    // one; select passes a double click on a handle on to moveHandle.
    if (type == Adapter::DOUBLECLICK && button == Adapter::LEFT_MOUSE_BUTTON)
        select(event.getModKeyMask() & Adapter::MODKEY_CTRL);
    else if (type == Adapter::DOUBLECLICK && button == Adapter::RIGHT_MOUSE_BUTTON)
        pickOrbitCentre();
    else if (event.getButtonMask() == Adapter::LEFT_MOUSE_BUTTON && m_viewer.getHoveredHandler())
        moveHandle(type == Adapter::PUSH);
    else if (m_isHovering)
        hover();
    return false;
}

void ViewerObjectSelectionHandler::updateHoverIfStale()
{
    // Of the camera only the view matrix is compared. Other changes have to be reported through
    // markHoverStale.
    if (m_isHovering && (m_hoverIsStale || m_hoveredView != m_viewer.getCamera().getViewMatrix()))
        hover();
}

void ViewerObjectSelectionHandler::hover()
{
    if (Rubberband* const rubberband = m_viewer.getRunningRubberband()) {
        trackRubberbandPointer(*rubberband);
    } else if (!m_viewer.getHandlers().empty()) {
        const osg::ref_ptr ray = new osgUtil::LineSegmentIntersector(windowFrame, m_pointer.x(), m_pointer.y());
        runPass(*ray, m_model.getPickingTraversalMask());
        std::vector<osg::NodePath> paths;
        // Passes on the path of each hit, not just the nearest, and without regard to the cut
        // plane.
        for (const auto& hit : ray->getIntersections())
            paths.push_back(hit.nodePath);
        m_viewer.updateHandlerHover(paths);
    } else {
        m_model.processPickHover(pick(m_model.getPickingTraversalMask()), getSceneRadius());
    }

    // Highlighting refreshes the viewer, which is no reason to pick again.
    m_hoverIsStale = false;
    m_hoveredView = m_viewer.getCamera().getViewMatrix();
}

void ViewerObjectSelectionHandler::select(bool addToSelection)
{
    // A double click on a handle begins a drag as any press does.
    if (m_viewer.getHoveredHandler())
        return moveHandle(true);
    // While handles are shown, a double click beside them neither selects nor places a point.
    if (!m_viewer.getHandlers().empty())
        return;

    if (Rubberband* const rubberband = m_viewer.getRunningRubberband())
        commitRubberbandPoint(*rubberband);
    else
        m_model.processPickClick(pick(m_model.getPickingTraversalMask()), getSceneRadius(), addToSelection);
}

void ViewerObjectSelectionHandler::pickOrbitCentre()
{
    const osg::ref_ptr<osgUtil::Intersector> intersector = pick(drawing::c_facePickMask);
    // In edge mode the pick can be a PolytopeIntersector; the cast then gives null and the centre
    // stays.
    auto* const ray = dynamic_cast<osgUtil::LineSegmentIntersector*>(intersector.get());
    if (!ray || !ray->containsIntersections())
        return;
    // Rotation and distance stay as they are, so the eye shifts along with the centre and the hit
    // comes to lie in the middle of the view. The mouse cursor is then centred to match.
    m_viewer.getManipulator().setCenter(ray->getFirstIntersection().getWorldIntersectPoint());
    m_model.centerMouseCursor();
}

void ViewerObjectSelectionHandler::moveHandle(bool isPress)
{
    // The callers make sure that a handle is hovered; without one this would dereference null.
    HandlerBase& handle = *m_viewer.getHoveredHandler();
    const osg::ref_ptr intersector = new HandlerIntersector(windowFrame, m_pointer.x(), m_pointer.y());
    intersector->setTarget(handle.getPickGeometry());

    // The pick geometry is shown just for this traversal. It is hidden before the test for hits,
    // so that a miss does not leave it visible.
    handle.showPickGeometry();
    osgUtil::IntersectionVisitor visitor(intersector);
    m_viewer.getCamera().accept(visitor);
    handle.hidePickGeometry();
    if (!intersector->containsIntersections())
        return;

    const auto hit = intersector->getFirstIntersection();
    // front() needs a non-empty list, so HandlerIntersector has to record an index with each hit.
    if (isPress)
        handle.mousePressed(hit.indexList.front(), hit.ratio);
    else
        handle.mouseDragged(hit.indexList.front(), hit.ratio);
}

double ViewerObjectSelectionHandler::getSceneRadius() const
{
    return m_model.getOSGRootNode()->getBound().radius();
}

osg::ref_ptr<osgUtil::Intersector> ViewerObjectSelectionHandler::createIntersector() const
{
    const double x = m_pointer.x();
    const double y = m_pointer.y();
    // Edge mode takes precedence over wireframe mode.
    if (m_model.getCurrentSelectionMode() == Model::SelectionMode::Edge) {
        const double reach = edgePickPixels * m_viewer.devicePixelRatioF();
        return new osgUtil::PolytopeIntersector(windowFrame, x - reach, y - reach, x + reach, y + reach);
    }
    if (!m_model.isWireFrameMode())
        return new osgUtil::LineSegmentIntersector(windowFrame, x, y);

    auto* const edges = new LineIntersector(windowFrame, x, y);
    edges->setTolerance(static_cast<float>(wireframePickShareOfRadius * getSceneRadius()));
    return edges;
}

osg::ref_ptr<osgUtil::Intersector> ViewerObjectSelectionHandler::pick(unsigned firstMask) const
{
    osg::ref_ptr<osgUtil::Intersector> intersector = createIntersector();
    runPass(*intersector, firstMask);
    // A wireframe pick that finds no edge falls back to a plain ray, with the ordinary picking
    // mask instead of firstMask. The choice rests on the unfiltered hits; the cut plane is applied
    // last, to whichever intersector is returned.
    if (!intersector->containsIntersections() && m_model.isWireFrameMode()) {
        intersector = new osgUtil::LineSegmentIntersector(windowFrame, m_pointer.x(), m_pointer.y());
        runPass(*intersector, m_model.getPickingTraversalMask());
    }
    dropCutAwayHits(*intersector);
    return intersector;
}

void ViewerObjectSelectionHandler::runPass(osgUtil::Intersector& intersector, unsigned mask) const
{
    IndexingVisitor visitor(&intersector, mask);
    // The traversal starts at the camera, whose viewport, projection and view are needed to
    // convert window coordinates into those of the scene.
    m_viewer.getCamera().accept(visitor);
}

void ViewerObjectSelectionHandler::dropCutAwayHits(osgUtil::Intersector& intersector) const
{
    const std::optional<osg::Plane> plane = m_viewer.getCutPlane();
    if (!plane)
        return;

    // The plane is compared in world coordinates, and a hit without a matrix already is in them.
    // For a plane at z = 2 that faces up, a hit at z = 1.5 has distance -0.5 and goes, while one
    // on the plane stays.
    const auto isCutAway = [&](const auto& hit) {
        return plane->distance(hit.matrix ? hit.localIntersectionPoint * *hit.matrix : hit.localIntersectionPoint) < 0;
    };
    if (auto* const ray = dynamic_cast<osgUtil::LineSegmentIntersector*>(&intersector))
        std::erase_if(ray->getIntersections(), isCutAway);
    else if (auto* const box = dynamic_cast<osgUtil::PolytopeIntersector*>(&intersector))
        std::erase_if(box->getIntersections(), isCutAway);
}

void ViewerObjectSelectionHandler::commitRubberbandPoint(Rubberband& rubberband)
{
    // Tracking at once gives the next point a position under the resting pointer, without waiting
    // for a move.
    if (rubberband.commitCurrentPoint())
        return trackRubberbandPointer(rubberband);
    rubberband.finish();
    m_viewer.finishRubberband();
}

void ViewerObjectSelectionHandler::trackRubberbandPointer(Rubberband& rubberband)
{
    m_model.clearHoverView();
    // The origin is placed on the working plane itself, whatever height an earlier shape ended at.
    if (rubberband.isAtOrigin())
        m_tracking.lastHeight = 0;

    // An empty projection equals neither case, so the current point then stays where it is.
    const std::optional<rbeCore::StepProjection> projection = rubberband.getProjection();
    if (projection == rbeCore::StepProjection::UV)
        trackInPlane(rubberband, getPointerRay());
    else if (projection == rbeCore::StepProjection::W)
        trackHeight(rubberband, getPointerRay());
}

ViewerObjectSelectionHandler::Ray ViewerObjectSelectionHandler::getPointerRay() const
{
    const osg::Camera& camera = m_viewer.getCamera();
    const osg::Matrixd windowToPlane = osg::Matrixd::inverse(camera.getViewMatrix() * camera.getProjectionMatrix() *
                                                             camera.getViewport()->computeWindowMatrix()) *
                                       m_model.getWorkingPlaneTransformInverse();

    // Window depth 0 lies on the near plane and depth 1 on the far plane. Two points are
    // transformed because a perspective matrix cannot carry a direction directly. The unit length
    // lets the callers compare against grazingLimit.
    const osg::Vec3d near = osg::Vec3d(m_pointer, 0) * windowToPlane;
    osg::Vec3d direction = osg::Vec3d(m_pointer, 1) * windowToPlane - near;
    direction.normalize();
    return {near, direction};
}

void ViewerObjectSelectionHandler::trackInPlane(Rubberband& rubberband, const Ray& ray)
{
    if (std::abs(ray.direction.z()) < grazingLimit)
        return;
    // From height 10 with a direction z of -0.5, the plane at height 2 is reached after (2 - 10) /
    // -0.5 = 16.
    const osg::Vec3d hit = ray.origin + ray.direction * ((m_tracking.lastHeight - ray.origin.z()) / ray.direction.z());
    const osg::Vec3d point(Viewer::snapDimension(hit.x()), Viewer::snapDimension(hit.y()), 0);

    // The point is recorded with the tracking state from before this move, so m_tracking.lastPoint
    // must change only afterwards. The point has z = 0; the height goes into lastPoint alone.
    rubberband.updateCurrentPoint(point, m_tracking);
    updateMeasurementText(point, rubberband.lastCommittedPoint());
    m_tracking.lastPoint = osg::Vec3d(point.x(), point.y(), Viewer::snapDimension(hit.z()));
}

void ViewerObjectSelectionHandler::trackHeight(Rubberband& rubberband, const Ray& ray)
{
    // The pointer moves in the upright plane through the last point that faces the eye.
    const osg::Vec3d base = m_tracking.lastPoint;
    const osg::Vec3d toBase = base - ray.origin;
    // Seen from straight above the base this vector is zero; the slope is then zero too, and the
    // height is left unchanged.
    osg::Vec3d facing(toBase.x(), toBase.y(), 0);
    facing.normalize();
    const double slope = ray.direction * facing;
    if (std::abs(slope) < grazingLimit)
        return;

    // From (-8, 0, 9) along (0.8, 0, -0.6) with the base at the origin, the plane is reached after
    // 8 / 0.8 = 10, at a height of 9 - 6 = 3.
    const osg::Vec3d hit = ray.origin + ray.direction * (toBase * facing / slope);
    // Set before the update, so that the point is stored with its own height. A following step in
    // the plane runs at this height.
    m_tracking.lastHeight = Viewer::snapDimension(hit.z() - base.z());
    rubberband.updateCurrentPoint(osg::Vec3d(base.x(), base.y(), m_tracking.lastHeight), m_tracking);
    m_viewer.showInfoBox("height=" + formatDouble(m_tracking.lastHeight));
}

void ViewerObjectSelectionHandler::updateMeasurementText(const osg::Vec3d& point,
                                                         const std::optional<osg::Vec3f>& previous)
{
    const auto list = [](const osg::Vec3d& values, const std::string& prefix) {
        return prefix + "x=" + formatDouble(values.x()) + ", " + prefix + "y=" + formatDouble(values.y()) + ", " +
               prefix + "z=" + formatDouble(values.z());
    };
    if (!previous)
        return m_viewer.showInfoBox(list(point, ""));

    const osg::Vec3d step = point - osg::Vec3d(*previous);
    // The blank prefix lines the coordinates up with the "d" row below. From (1, 2, 0) to (4, 6,
    // 0) the step is (3, 4, 0) and the distance 5.
    m_viewer.showInfoBox(list(point, " ") + "\n" + list(step, "d") + "\ndistance=" + formatDouble(step.length()));
}

} // namespace bv::viewer
