/*
 * Keeps one project's scene nodes findable and in step with the client's tree and the attached
 * viewers. The same nodes are entered under their name, entity ID, tree item ID and drawing, and
 * the lookups here are plain searches in those maps. Entries under tree item IDs exist while the
 * model is active: activate() creates the items for the nodes already there, and deactivate()
 * drops them again while the nodes live on. The tool bar's controls follow the list of viewers,
 * from the first one attached to the last one detached.
 */
#include "BVViewer/Model/Model.h"

#include "BVCore/Json/JsonWriter.h"
#include "BVViewer/Api/FrontendAPI.h"
#include "BVViewer/Handles/ManipulatorBase.h"
#include "BVViewer/Model/NodeWalk.h"
#include "BVViewer/Scene/SceneNodeContainer.h"
#include "BVViewer/SceneGeometry/SceneNodeGeometry.h"
#include "BVViewer/ToolBar/ViewerToolBar.h"
#include "BVViewer/Widget/Viewer.h"

namespace bv::viewer {

namespace {

constexpr UID noEntity = std::numeric_limits<UID>::max();

// The key's type comes from the map and is not deduced, so a plain osg::Node* also fits the map
// that is keyed by const pointers. Searching with find() keeps a miss from leaving a null entry
// behind.
template <typename Map>
SceneNodeBase* lookUpNode(const Map& nodes, const typename Map::key_type& key)
{
    const auto entry = nodes.find(key);
    return entry == nodes.end() ? nullptr : entry->second;
}

// The prefix goes in front of each key: "SelectedItem." gives "SelectedItem.Name", an empty one
// just "Name".
void describeNode(json::Writer& writer, const std::string& prefix, const SceneNodeBase& node)
{
    writer.add(prefix + "Name", node.getName())
        .add(prefix + "ModelID", node.getModelEntityID())
        .add(prefix + "TreeItemID", node.getTreeItemID());
}

} // namespace

Model::Model(UID viewerModelID)
    : m_sceneNodesRoot(std::make_unique<SceneNodeContainer>()), m_viewerModelID(viewerModelID)
{
    m_osgRootNode = m_sceneNodesRoot->getShapeNode();
}

// The root is ended by hand because the maps are declared after it: left to the members' own
// order, they would be gone before the nodes that still use them.
Model::~Model()
{
    // The nodes sign off from the maps and colour scales as they end.
    m_sceneNodesRoot.reset();
    ViewerToolBar::instance().removeUIControls();
}

// A second call changes nothing. The flag has to be set before the nodes are added, since
// addSceneNodesToTree() returns at once for an inactive model.
void Model::activate()
{
    if (std::exchange(m_isActive, true))
        return;
    FrontendAPI::client().clearTree();
    addSceneNodesToTree(m_sceneNodesRoot.get());
    ViewerToolBar::instance().updateEnabledState(getSelectedTreeItems(), *this);
}

void Model::deactivate()
{
    FrontendAPI::client().clearTree();
    m_isActive = false;

    // The client may give these IDs to the items of another model.
    m_sceneNodesByTreeItem.clear();
    // Zero means that a node has no item; getTreeIDFromModelEntityID() throws for such a node.
    forEachNode(m_sceneNodesRoot.get(), [](SceneNodeBase* node) { node->setTreeItemID(0); });
}

// The newcomer is handed the current working plane, as it has missed earlier changes. The size is
// 1 for the first viewer only, so further ones do not set up the controls again.
void Model::attachViewer(Viewer* viewer)
{
    m_viewerList.push_back(viewer);
    viewer->setTransformation(m_workingPlaneTransform);
    updateColorScaleOverlay();
    if (m_viewerList.size() == 1)
        ViewerToolBar::instance().setupUIControls3D(*this);
}

void Model::detachViewer(Viewer* viewer)
{
    // The first viewer in the list counts as the one with the handles. This must be read before
    // the removal, which may bring another to the front: with A and B attached, detaching A
    // cancels the manipulator, detaching B does not.
    const bool showsHandles = !m_viewerList.empty() && m_viewerList.front() == viewer;
    m_viewerList.remove(viewer);
    if (showsHandles)
        cancelCurrentManipulator();
    if (m_viewerList.empty())
        ViewerToolBar::instance().removeUIControls();
}

void Model::freeze3DView(bool freeze)
{
    for (Viewer* viewer : m_viewerList)
        viewer->freeze3DView(freeze);
}

void Model::refreshAllViews()
{
    for (Viewer* viewer : m_viewerList)
        viewer->refresh();
}

void Model::resetAllViews3D()
{
    for (Viewer* viewer : m_viewerList) {
        viewer->resetView();
        viewer->refresh();
    }
}

SceneNodeBase* Model::findSceneNodeByName(const std::string& name) const
{
    return lookUpNode(m_sceneNodesByName, name);
}

SceneNodeBase* Model::findSceneNodeByEntityID(UID entityID) const
{
    return lookUpNode(m_sceneNodesByEntityID, entityID);
}

SceneNodeBase* Model::findSceneNodeByTreeItemID(UID treeItemID) const
{
    return lookUpNode(m_sceneNodesByTreeItem, treeItemID);
}

// An OSG path runs from the root down to what was hit, so walking it backwards finds the innermost
// node: for root, A, B, leaf with A and B registered, the result is B.
SceneNodeBase* Model::findSceneNodeByPath(const osg::NodePath& path) const
{
    for (auto step = path.rbegin(); step != path.rend(); ++step) {
        if (SceneNodeBase* const node = lookUpNode(m_sceneNodesByOsgNode, *step))
            return node;
    }
    return nullptr;
}

// "A/B/C" gives the node "A/B", and "A" gives the root. Null means that the parent has not been
// added, upon which insertNode() drops the child.
SceneNodeBase* Model::findParentNode(const std::string& name) const
{
    const size_t slash = name.rfind('/');
    return slash == std::string::npos ? m_sceneNodesRoot.get() : findSceneNodeByName(name.substr(0, slash));
}

UID Model::getEntityID(const std::string& name) const
{
    const SceneNodeBase* const node = findSceneNodeByName(name);
    return node ? node->getModelEntityID() : noEntity;
}

UID Model::getModelEntityIDFromTreeID(UID treeItemID) const
{
    const SceneNodeBase* const node = findSceneNodeByTreeItemID(treeItemID);
    return node ? node->getModelEntityID() : noEntity;
}

std::string Model::getEntityName(UID entityID) const
{
    const SceneNodeBase* const node = findSceneNodeByEntityID(entityID);
    return node ? node->getName() : std::string();
}

UID Model::getTreeIDFromModelEntityID(UID entityID) const
{
    const SceneNodeBase* const node = findSceneNodeByEntityID(entityID);
    // A node can be known and still have no item, for instance while the model is inactive.
    if (!node || node->getTreeItemID() == 0)
        throw std::runtime_error("Could not find tree item associated with modelID");
    return node->getTreeItemID();
}

void Model::getDebugInformation(JsonValue& object, JsonAllocator& allocator) const
{
    // The names are indexed by the value of SelectionMode, so their order must match the
    // enumeration and a new mode needs its name here.
    static constexpr const char* modeNames[] = {"Entity", "Face", "Shape", "Edge"};
    // Each pick must still point to a living node, which is why forgetPickedItems() has to run
    // before a node ends.
    const auto describePick = [](json::Writer& entry, const auto& pick) {
        describeNode(entry, "SelectedItem.", *pick.selectedItem);
    };

    json::Writer writer(object, allocator);
    writer
        .addObjects("Viewers", m_viewerList,
                    [](json::Writer& entry, const Viewer* viewer) { entry.add("ID", viewer->getViewerID()); })
        .addObject("SceneNodesRoot",
                   [&](json::Writer& root) { m_sceneNodesRoot->getDebugInformation(root.getObject(), allocator); })
        .add("IsActive", m_isActive)
        .add("WireFrameState", m_wireFrameState);
    // The key is written either way, with null while nothing is hovered.
    if (m_currentHoverItem)
        writer.addObject("CurrentHoverItem", [&](json::Writer& item) { describeNode(item, "", *m_currentHoverItem); });
    else
        writer.add("CurrentHoverItem", nullptr);
    writer.add("DataModelID", m_dataModelID)
        .add("CurrentSelectionMode", std::string_view(modeNames[static_cast<int>(m_currentSelectionMode)]))
        .add("CurrentSelectionReplyTo", m_currentSelectionReplyTo)
        .add("CurrentSelectionAction", m_currentSelectionAction)
        .add("CurrentSelectionOptionNames", m_currentSelectionOptionNames)
        .add("CurrentSelectionOptionValues", m_currentSelectionOptionValues)
        .add("CurrentSelectionMultiple", m_currentSelectionMultiple)
        .addObjects("CurrentFaceSelection", m_currentFaceSelection, describePick)
        .addObjects("CurrentEdgeSelection", m_currentEdgeSelection, describePick)
        .add("ViewerModelID", m_viewerModelID)
        .add("SingleItemSelected", m_singleItemSelected)
        .add("TreeStateRecording", m_treeStateRecording)
        .add("HasModalMenu", m_hasModalMenu)
        .add("CurrentMenu", m_currentMenu)
        .add("PreviousMenu", m_previousMenu)
        .add("CurrentCentralView", m_currentCentralView);
}

} // namespace bv::viewer
