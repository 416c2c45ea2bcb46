/*
 * Moves and rotates bodies, and possibly the working coordinate system, by dragged handles or
 * typed values. Both lead to one state, the present centre and the rotation in world coordinates,
 * from which applyTransformation computes each placement. A drag reaches handlerChanged, which
 * updates that state and then the grid; a typed value goes the other way, through m_values into
 * the state and the handles. performOperation sends m_values. The constructor locks the client and
 * the destructor does not unlock it, so performOperation or cancelOperation has to run first.
 */
#include "BVViewer/Handles/TransformManipulator.h"

#include "BVCore/Json/JsonDocument.h"
#include "BVCore/Logging/Log.h"
#include "BVGui/Properties/PropertyDouble.h"
#include "BVGui/Properties/PropertyGridCfg.h"
#include "BVViewer/Api/FrontendAPI.h"
#include "BVViewer/Model/Model.h"
#include "BVViewer/Scene/SceneNodeCoordinateSystem.h"
#include "BVViewer/SceneGeometry/SceneNodeGeometry.h"
#include "BVViewer/Widget/Viewer.h"

#include <algorithm>

namespace bv::viewer {

namespace {

struct TransformField {
    const char* group;
    const char* name;
    const char* replyKey;
};

// In the order of Values, since one index serves both: "Angle (deg.)" is entry 6 here and
// m_values[6].
constexpr TransformField transformFields[] = {
    {"Translation", "Translate X", "Translate X"},
    {"Translation", "Translate Y", "Translate Y"},
    {"Translation", "Translate Z", "Translate Z"},
    {"Rotation", "Axis X", "Axis X"},
    {"Rotation", "Axis Y", "Axis Y"},
    {"Rotation", "Axis Z", "Axis Z"},
    {"Rotation", "Angle (deg.)", "Angle"},
};

constexpr double negligibleValue = 1e-6;

} // namespace

TransformManipulator::TransformManipulator(Viewer& viewer, const std::vector<SceneNodeBase*>& nodes, Request request)
    : ManipulatorBase(std::move(request)), m_viewer(viewer),
      m_movesCoordinateSystem(!nodes.empty() && dynamic_cast<SceneNodeCoordinateSystem*>(nodes.front())),
      m_coordinateTransformation(viewer.getTransformation()),
      m_coordinateRotation(m_coordinateTransformation.getRotate())
{
    // Nodes of other types are skipped. The transformation kept here is the base of every later
    // placement, and what a cancel restores.
    for (SceneNodeBase* node : nodes) {
        if (auto* const body = dynamic_cast<SceneNodeGeometry*>(node))
            m_bodies.push_back({body, body->getParentTransformation()});
    }

    const osg::BoundingSphere bounds = measure(nodes);
    m_initialCentre = m_centre = bounds.center();
    m_size = bounds.radius();

    createHandles();
    setupPropertyGrid();
    FrontendAPI::client().lockSelectionAndModification(true);
}

TransformManipulator::~TransformManipulator()
{
    // The viewer was given plain pointers, so the handles are taken from it before the members
    // that own them are destroyed.
    for (const auto& arrow : m_arrows)
        m_viewer.removeHandler(arrow.get());
    for (const Wheel& wheel : m_wheels)
        m_viewer.removeHandler(wheel.handle.get());
    FrontendAPI::client().clearModalPropertyGrid();
}

osg::BoundingSphere TransformManipulator::measure(const std::vector<SceneNodeBase*>& nodes) const
{
    osg::BoundingSphere bounds;
    for (const SceneNodeBase* node : nodes) {
        if (const osg::Node* const drawing = node->getShapeNode())
            bounds.expandBy(drawing->getBound());
    }
    // If no node has a drawing, the sphere is still invalid, with a negative radius. The handles
    // then go to the origin of the working plane, sized to a third of the scene's radius, or to 1
    // if the scene is empty.
    if (bounds.radius() > 0)
        return bounds;

    const Model& model = m_viewer.getModel();
    const float sceneRadius = model.getOSGRootNode()->getBound().radius();
    return {model.getWorkingPlaneTransform().getTrans(), sceneRadius > 0 ? sceneRadius / 3 : 1};
}

void TransformManipulator::createHandles()
{
    const auto show = [this](HandlerBase& handle) {
        handle.addNotifier(this);
        m_viewer.addHandler(&handle);
    };

    for (const osg::Vec3& localAxis : {osg::X_AXIS, osg::Y_AXIS, osg::Z_AXIS}) {
        const osg::Vec3d axis = m_coordinateRotation * osg::Vec3d(localAxis);
        const osg::Vec4 color(localAxis, 1); // Red, green and blue.
        // Each arrow stands m_size from the centre along its own direction. handlerChanged relies
        // on that to find the centre again.
        for (const osg::Vec3d& direction : {-axis, axis}) {
            show(*m_arrows.emplace_back(std::make_unique<HandleArrow>(m_centre + direction * m_size, direction, color,
                                                                      0.2 * m_size, 0.025 * m_size)));
        }
        m_wheels.push_back({std::make_unique<HandleWheel>(m_centre, axis, m_size, 0.02 * m_size, color)});
        show(*m_wheels.back().handle);
    }
}

void TransformManipulator::setupPropertyGrid()
{
    PropertyGridCfg grid;
    grid.setIsModal(true);
    for (const TransformField& field : transformFields)
        grid.findOrCreateGroup(field.group)->addProperty<PropertyDouble>(field.name, 0.0);
    FrontendAPI::client().fillPropertyGrid(grid);
}

void TransformManipulator::handlerChanged(HandlerBase* handle)
{
    const auto wheel = std::ranges::find(m_wheels, handle, [](const Wheel& known) { return known.handle.get(); });
    if (wheel != m_wheels.end()) {
        const double angle = wheel->handle->getAngle();
        // The wheel reports a total, so just the difference is added: going from 30 to 45 degrees
        // turns by 15. The new turn comes after the earlier ones, about an axis fixed in the
        // world, and a rotation typed in between is kept.
        const double turn = angle - std::exchange(wheel->appliedAngle, angle);
        m_rotation *= osg::Quat(osg::DegreesToRadians(turn), handle->getDirection());
    } else {
        // Reverses the placement of the arrows: with a size of 10, an arrow of direction (-1, 0,
        // 0) dragged to (-7, 0, 0) puts the centre at (3, 0, 0).
        m_centre = handle->getPosition() - handle->getDirection() * m_size;
        updateHandlePositions();
    }
    applyTransformation();
    updatePropertyGrid();
}

void TransformManipulator::updateHandlePositions()
{
    for (const auto& arrow : m_arrows)
        arrow->setPosition(m_centre + arrow->getDirection() * m_size);
    for (const Wheel& wheel : m_wheels)
        wheel.handle->setPosition(m_centre);
}

void TransformManipulator::applyTransformation()
{
    // Turns about the initial centre, then moves to the present one. With an initial centre of (5,
    // 0, 0), a quarter turn about z and the centre now at (5, 0, 2), the point (6, 0, 0) goes to
    // (1, 0, 0), then (0, 1, 0), then (5, 1, 2).
    const osg::Matrixd motion = osg::Matrixd::translate(-m_initialCentre) * osg::Matrixd::rotate(m_rotation) *
                                osg::Matrixd::translate(m_centre);
    for (const MovedBody& body : m_bodies)
        body.node->setTransformation(body.initialTransformation * motion);
    if (m_movesCoordinateSystem)
        m_viewer.setTransformation(m_coordinateTransformation * motion);
}

void TransformManipulator::updatePropertyGrid()
{
    const osg::Quat toLocal = m_coordinateRotation.inverse();
    const osg::Vec3d shift = toLocal * (m_centre - m_initialCentre);

    // Of the two quaternions of a rotation, this one has an angle of at most half a turn.
    osg::Quat rotation = m_coordinateRotation * m_rotation * toLocal;
    // A turn of 270 degrees about z has w = cos 135 degrees, which is below 0. Negated, it reads
    // as 90 degrees about -z.
    if (rotation.w() < 0)
        rotation = -rotation;
    double radians = 0;
    osg::Vec3d axis;
    rotation.getRotate(radians, axis);
    double degrees = osg::RadiansToDegrees(radians);
    // With almost no turn, the axis is mere rounding noise, so both are set to zero.
    if (std::abs(degrees) < negligibleValue) {
        degrees = 0;
        axis = {};
    }

    const Values values{shift.x(), shift.y(), shift.z(), axis.x(), axis.y(), axis.z(), degrees};
    const Values former = std::exchange(m_values, values);
    for (size_t field = 0; field < values.size(); ++field) {
        // Sends just the fields that changed. The grid gets 0 for a negligible value, while
        // m_values keeps it as computed.
        if (values[field] != former[field]) {
            FrontendAPI::client().setDoublePropertyValue(transformFields[field].group, transformFields[field].name,
                                                         std::abs(values[field]) < negligibleValue ? 0 : values[field]);
        }
    }
}

bool TransformManipulator::propertyGridValueChanged(const std::list<const Property*>& properties)
{
    bool handled = false;
    // The |= does not short-circuit, so the remaining properties are still applied after one was
    // handled.
    for (const Property* property : properties)
        handled |= handlePropertyGridValueChanged(*property);
    return handled;
}

bool TransformManipulator::handlePropertyGridValueChanged(const Property& property)
{
    const std::string group = property.getParentGroup() ? property.getParentGroup()->getName() : std::string();
    if (std::ranges::none_of(transformFields, [&](const TransformField& field) { return field.group == group; })) {
        BV_LOG_ERROR("Unknown property group \"" << group << "\"");
        return false;
    }

    const auto* const field = std::ranges::find_if(transformFields, [&](const TransformField& known) {
        return known.group == group && known.name == property.getPropertyName();
    });
    if (field == std::end(transformFields)) {
        BV_LOG_ERROR("Unknown property \"" << property.getPropertyName() << "\"");
    } else if (const auto* const number = dynamic_cast<const PropertyDouble*>(&property)) {
        m_values[field - transformFields] = number->getValue();
    } else {
        BV_LOG_ERROR("Item cast failed");
        return false;
    }

    const auto& [x, y, z, axisX, axisY, axisZ, degrees] = m_values;
    // Rebuilds the state from all seven values, so the fields not typed keep what they had. The
    // axis need not have unit length, as osg::Quat normalizes it. While it is still (0, 0, 0), an
    // angle of 90 gives no rotation.
    m_rotation = osg::Quat(osg::DegreesToRadians(degrees), m_coordinateRotation * osg::Vec3d(axisX, axisY, axisZ));
    m_centre = m_initialCentre + m_coordinateRotation * osg::Vec3d(x, y, z);
    updateHandlePositions();
    applyTransformation();
    m_viewer.refresh();
    return true;
}

void TransformManipulator::forgetNode(const SceneNodeBase* node)
{
    // Later drags and a cancel go through m_bodies, so a deleted node must not stay in it. A
    // coordinate system's node is kept as a flag, not a pointer, and needs no removal.
    std::erase_if(m_bodies, [node](const MovedBody& body) { return body.node == node; });
}

void TransformManipulator::performOperation()
{
    FrontendAPI::client().lockSelectionAndModification(false);

    JsonDocument reply;
    for (size_t field = 0; field < m_values.size(); ++field)
        reply.add(transformFields[field].replyKey, m_values[field]);
    // The centre is in world coordinates, unlike the shift and the axis above, which follow the
    // working axes.
    reply.add("RotationCenter X", m_initialCentre.x())
        .add("RotationCenter Y", m_initialCentre.y())
        .add("RotationCenter Z", m_initialCentre.z())
        .add("Active Coordinate Transform", m_viewer.getModel().getWorkingPlaneValues());

    const Request& request = getRequest();
    FrontendAPI::client().entitiesSelected(request.serviceID, request.selectionAction, reply.toJson(),
                                           request.optionNames, request.optionValues);
}

void TransformManipulator::cancelOperation()
{
    for (const MovedBody& body : m_bodies)
        body.node->setTransformation(body.initialTransformation);
    m_viewer.setTransformation(m_coordinateTransformation);
    FrontendAPI::client().lockSelectionAndModification(false);
}

} // namespace bv::viewer
