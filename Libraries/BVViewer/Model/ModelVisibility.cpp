/*
 * Shows and hides scene nodes by name, entity or selection, and keeps tree icons and parents in
 * step. Visibility changes go through setItemVisibleState, which updates the icon and then calls
 * updateParentVisibility; the two call each other up the tree until a parent already has the state
 * or need not follow. Several operations that show nodes call prefetchFor first, because the
 * documents must be there before the nodes read them one by one.
 */
#include "BVModelEntities/Storage/DataBase.h"
#include "BVViewer/Api/FrontendAPI.h"
#include "BVViewer/Model/Model.h"
#include "BVViewer/Model/NodeWalk.h"
#include "BVViewer/Scene/SceneNodeContainer.h"
#include "BVViewer/SceneMeshes/SceneNodeCartesianMesh.h"
#include "BVViewer/SceneMeshes/SceneNodeMesh.h"

namespace bv::viewer {

namespace {

// Flattens the branches into one list, parents before children, so that prefetchFor can ask all
// the nodes together.
std::vector<SceneNodeBase*> listBranches(const std::vector<SceneNodeBase*>& branches)
{
    std::vector<SceneNodeBase*> nodes;
    for (SceneNodeBase* branch : branches)
        forEachNode(branch, [&](SceneNodeBase* node) { nodes.push_back(node); });
    return nodes;
}

/// Fetches with one query what the nodes will read when they are shown.
void prefetchFor(const std::vector<SceneNodeBase*>& nodes)
{
    std::string collectionName;
    EntityVersions documents;
    for (SceneNodeBase* node : nodes)
        node->getPrefetch(collectionName, documents);
    if (!documents.empty())
        DataBase::instance().prefetchDocumentsFromStorage(documents);
}

} // namespace

// The early return also ends the climb through updateParentVisibility, as soon as a parent already
// has the wanted state.
void Model::setItemVisibleState(SceneNodeBase* node, bool visible)
{
    if (node->isVisible() == visible)
        return;
    // The state has to be set first, since both the icon and the parent are worked out from
    // isVisible.
    node->setVisible(visible);
    updateTreeIcon(*node);
    updateParentVisibility(node);
}

void Model::updateTreeIcon(const SceneNodeBase& node)
{
    const NavigationTreeItemIcon& icons = node.getTreeItem().getIcons();
    // An ID of 0 means that the node has no tree item whose icon could change.
    if (node.getTreeItemID() != 0) {
        FrontendAPI::client().setTreeItemIcon(node.getTreeItemID(),
                                              node.isVisible() ? icons.getVisibleIcon() : icons.getHiddenIcon());
    }
}

// Showing a node shows its parent at once, but hiding it hides the parent only when no visible
// child is left. With two visible children, hiding the first leaves the parent shown, and hiding
// the second hides it too. The same test then runs for the grandparent.
void Model::updateParentVisibility(SceneNodeBase* node)
{
    SceneNodeBase* const parent = node->getParent();
    if (parent && node->getManageVisibilityOfParent() && (node->isVisible() || !parent->hasVisibleChildren()))
        setItemVisibleState(parent, node->isVisible());
}

// The descent stops at a node that does not manage its children, and these keep their state.
void Model::setBranchVisible(SceneNodeBase* node, bool visible)
{
    setItemVisibleState(node, visible);
    if (node->getManageVisibilityOfChildren()) {
        for (SceneNodeBase* child : node->getChildren())
            setBranchVisible(child, visible);
    }
}

void Model::hideEntities(const std::list<UID>& entityIDs)
{
    for (const UID id : entityIDs) {
        // This walk reaches each node below the entity, even where setBranchVisible would stop at
        // a node that does not manage its children.
        if (SceneNodeBase* const branch = findSceneNodeByEntityID(id))
            forEachNode(branch, [this](SceneNodeBase* node) { setItemVisibleState(node, false); });
    }
    refreshAllViews();
}

void Model::hideBranch(const std::string& name)
{
    if (SceneNodeBase* const branch = findSceneNodeByName(name))
        setBranchVisible(branch, false);
    refreshAllViews();
}

void Model::showBranch(const std::string& name)
{
    if (SceneNodeBase* const branch = findSceneNodeByName(name)) {
        // Has to come before the nodes are shown, or they would read their documents singly. It
        // covers the whole branch, including nodes that setBranchVisible may not reach.
        prefetchFor(listBranches({branch}));
        setBranchVisible(branch, true);
    }
    refreshAllViews();
}

void Model::setShapeVisibility(const std::list<UID>& shown, const std::list<UID>& hidden)
{
    std::unordered_map<UID, bool> wanted;
    for (const UID id : shown)
        wanted[id] = true;
    // Entered second, so an ID that is in both lists ends up hidden.
    for (const UID id : hidden)
        wanted[id] = false;

    // Several nodes may carry the same entity ID, and all of them get the state. Nodes without an
    // entry are not set directly, but may still change as parents.
    forEachNode(m_sceneNodesRoot.get(), [&](SceneNodeBase* node) {
        if (const auto entry = wanted.find(node->getModelEntityID()); entry != wanted.end())
            setItemVisibleState(node, entry->second);
    });
    refreshAllViews();
}

void Model::showSelectedShapes()
{
    const std::vector<SceneNodeBase*> selected = getSelectedNodes();
    prefetchFor(selected);
    for (SceneNodeBase* node : selected)
        setItemVisibleState(node, true);
    FrontendAPI::client().refreshSelection();
}

// Touches the selected nodes and, through them, their parents, but not unselected children. The
// caller refreshes the client.
void Model::hideSelectedNodes(SceneNodeBase* branch)
{
    forEachNode(branch, [this](SceneNodeBase* node) {
        if (node->isSelected())
            setItemVisibleState(node, false);
    });
}

void Model::hideUnselectedNodes(SceneNodeBase* branch)
{
    if (!branch->isSelected())
        setItemVisibleState(branch, false);
    for (SceneNodeBase* child : branch->getChildren()) {
        // A selected child needs its parent, which may just have been hidden above. Take a root, a
        // folder and a selected shape: root and folder are hidden in turn, then the shape brings
        // the folder back, and the folder brings back the root if it manages its parent's
        // visibility.
        if (child->isSelected())
            setItemVisibleState(branch, true);
        hideUnselectedNodes(child);
    }
}

void Model::showGeometryOnly()
{
    std::vector<SceneNodeBase*> shown;
    std::vector<SceneNodeBase*> hidden;
    for (SceneNodeBase* folder : m_sceneNodesRoot->getChildren())
        (folder->getName() == "Geometry" || folder->getName() == "Terminals" ? shown : hidden).push_back(folder);

    prefetchFor(listBranches(shown));
    // Showing comes before hiding, so that the root still has a visible child when the other
    // folders go and is not switched off in between.
    for (SceneNodeBase* folder : shown)
        setBranchVisible(folder, true);
    for (SceneNodeBase* folder : hidden)
        setBranchVisible(folder, false);
    FrontendAPI::client().clearTreeSelection();
}

void Model::showMeshOnly()
{
    // Starts from a hidden scene, so without a "Meshes" node or a selected mesh nothing is shown
    // again.
    setBranchVisible(m_sceneNodesRoot.get(), false);
    if (const SceneNodeBase* const meshes = findSceneNodeByName("Meshes")) {
        for (const SceneNodeBase* mesh : meshes->getChildren()) {
            // A selected mesh named "Meshes/A" leads to the node "Meshes/A/Mesh"; a mesh that is
            // not selected or lacks this node is skipped.
            SceneNodeBase* const data = mesh->isSelected() ? findSceneNodeByName(mesh->getName() + "/Mesh") : nullptr;
            if (!data)
                continue;
            setBranchVisible(data, true);
            // Must follow the call above, which may just have shown the background along with its
            // branch.
            if (SceneNodeBase* const background = findSceneNodeByName(mesh->getName() + "/Mesh/Background"))
                setItemVisibleState(background, false);
        }
    }
    FrontendAPI::client().refreshSelection();
}

void Model::setCartesianMeshNodeShowLines(UID entityID, bool show)
{
    // The cast gives null for an unknown ID as well as for a node of another kind, and then
    // nothing but the refresh happens.
    if (auto* const mesh = dynamic_cast<SceneNodeCartesianMesh*>(findSceneNodeByEntityID(entityID)))
        mesh->setShowMeshLines(show);
    refreshAllViews();
}

void Model::setTetMeshNodeTetEdges(UID entityID, bool show)
{
    if (auto* const mesh = dynamic_cast<SceneNodeMesh*>(findSceneNodeByEntityID(entityID)))
        mesh->setDisplayTetEdges(show);
    refreshAllViews();
}

} // namespace bv::viewer
