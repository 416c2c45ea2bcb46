/*
 * Runs the interactive requests of a service: picking faces, edges or shapes, or moving objects
 * with a manipulator. A request first abandons the one that is running, then either sets a
 * selection mode or creates the manipulator. Clicks toggle picks in two lists whose entries match
 * highlights on the bodies, so entries leave the lists only through removePicks. RETURN ends in a
 * JSON reply or in the manipulator's operation, ESC in neither. Both endings reset the model's
 * state before they call out, as the call may start the next request.
 */
#include "BVCommunication/Actions/Picks.h"
#include "BVCore/Json/JsonDocument.h"
#include "BVViewer/Api/FrontendAPI.h"
#include "BVViewer/Handles/TransformManipulator.h"
#include "BVViewer/Model/Model.h"
#include "BVViewer/Scene/SceneNodeContainer.h"
#include "BVViewer/SceneGeometry/SceneNodeGeometry.h"
#include "BVViewer/Widget/Viewer.h"

#include <algorithm>

// The selections and transformations that a service asks the user for.

namespace bv::viewer {

namespace {

// The two texts are beginnings to which the service's message is added. "EDGE" with the message
// "fillet" and a single pick shows "Double-click to select an edge to fillet (press ESC to
// cancel)".
struct PickMode {
    std::string_view type;
    Model::SelectionMode mode;
    const char* one;
    const char* several;
};

constexpr PickMode pickModes[] = {
    {"FACE", Model::SelectionMode::Face, "Double-click to select a face to ", "Double-click to select faces to "},
    {"EDGE", Model::SelectionMode::Edge, "Double-click to select an edge to ", "Double-click to select edges to "},
    {"SHAPE", Model::SelectionMode::Shape, "Double-click to select a shape to ", "Double-click to select shapes to "},
};

/// Parallel lists, with an entry for each pick.
template <typename Picked>
std::string describePicks(const std::list<Picked>& picks, const char* namesKey, std::string Picked::*name)
{
    // An empty string tells endCurrentSelectionMode that there is nothing to send.
    if (picks.empty())
        return {};
    std::vector<UID> entities;
    std::vector<std::string> names;
    std::vector<double> coordinates[3];
    for (const Picked& pick : picks) {
        entities.push_back(pick.modelID);
        names.push_back(pick.*name);
        // Picks at (1, 2, 3) and (4, 5, 6) give the lists [1, 4], [2, 5] and [3, 6].
        for (int axis = 0; axis < 3; ++axis)
            coordinates[axis].push_back(pick.intersectionPoint[axis]);
    }
    return JsonDocument()
        .add(keys::picks::EntityIDs, entities)
        .add(namesKey, names)
        .add(keys::picks::PointsX, coordinates[0])
        .add(keys::picks::PointsY, coordinates[1])
        .add(keys::picks::PointsZ, coordinates[2])
        .toJson();
}

void highlightFace(const FaceSelection& face, bool selected)
{
    // One name can stand for several face IDs, and they are highlighted together.
    for (const UID id : face.selectedItem->getFaceIdsFromName(face.faceName))
        face.selectedItem->setFaceSelected(static_cast<int>(id), selected);
}

/// Both take the highlights off the picks that they remove, and return whether there were any.
template <typename Matches>
bool removePicks(std::list<FaceSelection>& faces, Matches&& matches)
{
    // The predicate is evaluated twice for each pick, so it must not have side effects. The
    // highlight is taken off while the entry still exists, because the entry holds what is needed
    // to find it.
    return faces.remove_if([&](const FaceSelection& face) {
        if (matches(face))
            highlightFace(face, false);
        return matches(face);
    });
}

template <typename Matches>
bool removePicks(std::list<EdgeSelection>& edges, Matches&& matches)
{
    return edges.remove_if([&](const EdgeSelection& edge) {
        if (matches(edge))
            edge.selectedItem->removeSelectedEdge(edge.edgeHighlightNode);
        return matches(edge);
    });
}

} // namespace

void Model::enterEntitySelectionMode(uint16_t replyTo, const std::string& type, bool allowMultiple,
                                     const std::string& /*filter*/, const std::string& action,
                                     const std::string& message, const Texts& optionNames, const Texts& optionValues)
{
    const auto* const pickMode = std::ranges::find(pickModes, type, &PickMode::type);
    // An unknown type leaves before anything is abandoned, so a running selection goes on.
    if (pickMode == std::end(pickModes) && type != "TRANSFORM")
        return;

    // Whatever still runs is abandoned, or its picks would go to this service.
    escapeKeyPressed();
    activate3DView();
    if (!m_viewerList.empty())
        m_viewerList.front()->setFocus(Qt::OtherFocusReason);
    // The selection mode is Entity at this point, since escapeKeyPressed has reset it, and it
    // stays so while the manipulator is at work.
    if (pickMode == std::end(pickModes))
        return startTransformation(replyTo, action, optionNames, optionValues);

    m_currentSelectionMode = pickMode->mode;
    m_currentSelectionReplyTo = replyTo;
    m_currentSelectionAction = action;
    m_currentSelectionMultiple = allowMultiple;
    m_currentSelectionOptionNames = optionNames;
    m_currentSelectionOptionValues = optionValues;

    // The stored flag is cleared along with the display, so that the two agree afterwards.
    if (m_currentSelectionMode == SelectionMode::Face && std::exchange(m_wireFrameState, false))
        setWireframe(m_sceneNodesRoot.get(), false);
    for (Viewer* viewer : m_viewerList) {
        viewer->showInstructionMessage(allowMultiple ? pickMode->several + message +
                                                           " (press RETURN to complete or ESC to cancel)"
                                                     : pickMode->one + message + " (press ESC to cancel)");
        // Held until endCurrentSelectionMode releases it, so that the plane does not move between
        // picks.
        viewer->setFreezeWorkingPlane(true);
    }
}

void Model::endCurrentSelectionMode(bool cancel)
{
    // The reply has to be built before the picks it describes are cleared and before the mode that
    // chooses its form is reset. A completed selection without picks gives an empty reply and,
    // like a cancelled one, sends nothing.
    const std::string reply = cancel ? std::string() : createSelectionReply();
    clearFaceSelection();
    clearEdgeSelection();
    clearHoverView();
    // In plain Entity mode no message is shown and no plane frozen on behalf of a service, so the
    // viewers are left alone.
    if (std::exchange(m_currentSelectionMode, SelectionMode::Entity) != SelectionMode::Entity) {
        for (Viewer* viewer : m_viewerList) {
            viewer->setFreezeWorkingPlane(false);
            viewer->removeInstructionMessage();
        }
    }

    // The client gets copies, since the service may start its next selection before this call returns.
    if (!reply.empty()) {
        FrontendAPI::client().entitiesSelected(m_currentSelectionReplyTo, std::string(m_currentSelectionAction), reply,
                                               Texts(m_currentSelectionOptionNames),
                                               Texts(m_currentSelectionOptionValues));
    }
}

std::string Model::createSelectionReply() const
{
    if (m_currentSelectionMode == SelectionMode::Face)
        return describePicks(m_currentFaceSelection, keys::picks::FaceNames, &FaceSelection::faceName);
    if (m_currentSelectionMode == SelectionMode::Edge)
        return describePicks(m_currentEdgeSelection, keys::picks::EdgeNames, &EdgeSelection::edgeName);

    std::list<UID> shapes;
    // Shapes are picked through the tree, so their IDs come from the selected nodes and not from a
    // list of picks. In Entity mode the list stays empty, and so does the reply.
    if (m_currentSelectionMode == SelectionMode::Shape)
        getSelectedModelEntityIDs(shapes);
    return shapes.empty() ? std::string() : JsonDocument().add(keys::picks::EntityIDs, shapes).toJson();
}

void Model::escapeKeyPressed()
{
    endCurrentSelectionMode(true);
    cancelCurrentManipulator();
}

bool Model::isFaceSelected(const SceneNodeGeometry* geometry, const std::string& faceName) const
{
    return std::ranges::any_of(m_currentFaceSelection, [&](const FaceSelection& face) {
        return face.selectedItem == geometry && face.faceName == faceName;
    });
}

void Model::toggleFaceSelection(UID entityID, SceneNodeGeometry* geometry, UID faceId, const osg::Vec3d& point)
{
    const std::string name = geometry->getFaceNameFromId(faceId);
    if (name.empty())
        return;

    // Compared by name, so a click on another face that shares the name takes the pick back.
    const auto isSame = [&](const FaceSelection& face) {
        return face.selectedItem == geometry && face.faceName == name;
    };
    if (!removePicks(m_currentFaceSelection, isSame))
        m_currentFaceSelection.push_back({entityID, geometry, name, point});
    // Removing a pick switches highlights off by face ID; the faces that are still picked get
    // theirs again.
    reapplySelectedFaces();
    refreshAllViews();
    // With a single pick allowed, the first one completes the request.
    if (!m_currentSelectionMultiple)
        endCurrentSelectionMode(false);
}

void Model::toggleEdgeSelection(UID entityID, SceneNodeGeometry* geometry, UID firstFaceId, UID secondFaceId,
                                const osg::Vec3d& point)
{
    const std::string name = geometry->getEdgeNameFromFaceIds(firstFaceId, secondFaceId);
    if (name.empty())
        return;

    const auto isSame = [&](const EdgeSelection& edge) {
        return edge.selectedItem == geometry &&
               std::minmax(edge.firstFaceId, edge.secondFaceId) == std::minmax(firstFaceId, secondFaceId);
    };
    if (!removePicks(m_currentEdgeSelection, isSame)) {
        m_currentEdgeSelection.push_back({entityID, geometry, firstFaceId, secondFaceId,
                                          geometry->addSelectedEdge(firstFaceId, secondFaceId), name, point});
    }
    refreshAllViews();
    if (!m_currentSelectionMultiple)
        endCurrentSelectionMode(false);
}

void Model::reapplySelectedFaces()
{
    for (const FaceSelection& face : m_currentFaceSelection)
        highlightFace(face, true);
}

void Model::clearFaceSelection()
{
    removePicks(m_currentFaceSelection, [](const FaceSelection&) { return true; });
}

void Model::clearEdgeSelection()
{
    removePicks(m_currentEdgeSelection, [](const EdgeSelection&) { return true; });
}

// Must run before the node is destroyed. The picks go first, because clearHoverView highlights the
// remaining picked faces again and would otherwise reach this node.
void Model::forgetPickedItems(const SceneNodeBase* node)
{
    const auto liesOnNode = [node](const auto& pick) { return pick.selectedItem == node; };
    removePicks(m_currentFaceSelection, liesOnNode);
    removePicks(m_currentEdgeSelection, liesOnNode);
    if (m_currentHoverItem == node)
        clearHoverView();
}

void Model::startTransformation(uint16_t replyTo, const std::string& action, const Texts& optionNames,
                                const Texts& optionValues)
{
    if (m_viewerList.empty())
        return;
    for (Viewer* viewer : m_viewerList)
        viewer->showInstructionMessage("Move or rotate selected objects (press RETURN to complete or ESC to cancel)");

    std::vector<SceneNodeBase*> nodes;
    // For this request the option values are read as node names, and those without a node are left
    // out.
    for (const std::string& name : optionValues) {
        if (SceneNodeBase* const node = findSceneNodeByName(name))
            nodes.push_back(node);
    }
    // The manipulator works in the first viewer, although all of them show the instructions.
    m_currentManipulator = std::make_unique<TransformManipulator>(
        *m_viewerList.front(), nodes, ManipulatorBase::Request{replyTo, action, optionNames, optionValues});
}

void Model::endCurrentManipulator()
{
    // Taken out of the member first, so a manipulator that is started during performOperation is
    // not replaced or destroyed when this one goes at the end of the function.
    const std::unique_ptr<ManipulatorBase> manipulator = std::move(m_currentManipulator);
    // Without a manipulator, completing applies to the selection mode.
    if (!manipulator)
        return endCurrentSelectionMode(false);
    for (Viewer* viewer : m_viewerList)
        viewer->removeInstructionMessage();
    manipulator->performOperation();
}

void Model::cancelCurrentManipulator()
{
    if (!m_currentManipulator)
        return;
    for (Viewer* viewer : m_viewerList)
        viewer->removeInstructionMessage();
    // The temporary keeps the manipulator alive until cancelOperation returns, while the member is
    // already null.
    std::exchange(m_currentManipulator, nullptr)->cancelOperation();

    // This brings the selection's own properties back into the grid.
    refreshSelection();
}

bool Model::propertyGridValuesChanged(const std::list<const Property*>& properties)
{
    // False without a manipulator, otherwise the manipulator's own answer.
    return m_currentManipulator && m_currentManipulator->propertyGridValueChanged(properties);
}

} // namespace bv::viewer
