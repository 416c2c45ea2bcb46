/*
 * Removes and renames scene nodes while keeping the lookup maps, the picks and the frontend's tree
 * in step with them. Removal goes depth first and detaches a node from whatever refers to it
 * before its parent destroys it. Renaming moves the entries that are keyed by name, and for a
 * folder the names of everything below it. The tree state recorded during removals is keyed by
 * name too, so it can be applied to new nodes that carry the old names.
 */
#include "BVCore/Logging/Log.h"
#include "BVViewer/Api/FrontendAPI.h"
#include "BVViewer/Handles/ManipulatorBase.h"
#include "BVViewer/Model/Model.h"
#include "BVViewer/Scene/SceneNodeBase.h"

// Removing and renaming nodes.

namespace bv::viewer {

namespace {

/// A later node with the same key keeps its entry.
template <typename Map>
void eraseEntryOf(Map& nodes, const typename Map::key_type& key, const SceneNodeBase* node)
{
    if (const auto entry = nodes.find(key); entry != nodes.end() && entry->second == node)
        nodes.erase(entry);
}

void updateTreeText(const SceneNodeBase& node)
{
    // "Parts/Box" gives "Box". Without a slash, rfind returns npos, and adding 1 wraps to 0, so
    // the whole name is used.
    FrontendAPI::client().setTreeItemText(node.getTreeItemID(), node.getName().substr(node.getName().rfind('/') + 1));
}

} // namespace

void Model::removeShapes(const std::list<UID>& entityIDs)
{
    std::list<UID> removedTreeItems;
    for (const UID id : entityIDs) {
        // An ID whose node already went as a descendant of an earlier one is no longer in the maps
        // and is skipped.
        if (SceneNodeBase* const node = findSceneNodeByEntityID(id))
            removeSceneNode(node, removedTreeItems);
    }
    FrontendAPI::client().removeTreeItems(removedTreeItems);
    refreshAllViews();
}

void Model::removeSceneNode(SceneNodeBase* node, std::list<UID>& removedTreeItems)
{
    // The loop ends because each nested call has the child destroyed by this node, which shortens
    // the list. The node must have a parent, so the root cannot be removed this way.
    while (!node->getChildren().empty())
        removeSceneNode(node->getChildren().front(), removedTreeItems);

    FrontendAPI& client = FrontendAPI::client();
    removedTreeItems.push_back(node->getTreeItemID());
    client.removeGraphicsElements(node->getModelEntityID());
    if (m_treeStateRecording)
        m_treeStateRecord[node->getName()] = {node->isSelected(), client.isTreeItemExpanded(node->getTreeItemID())};

    // The node has to be alive here, since taking off its highlights calls into it.
    forgetPickedItems(node);
    if (m_currentManipulator)
        m_currentManipulator->forgetNode(node);
    removeSceneNodeFromMaps(node);
    node->getParent()->destroyChild(node);
}

void Model::removeSceneNodeFromMaps(SceneNodeBase* node)
{
    eraseEntryOf(m_sceneNodesByName, node->getName(), node);
    eraseEntryOf(m_sceneNodesByOsgNode, node->getShapeNode(), node);
    eraseEntryOf(m_sceneNodesByTreeItem, node->getTreeItemID(), node);
    eraseEntryOf(m_sceneNodesByEntityID, node->getModelEntityID(), node);
}

void Model::setTreeStateRecording(bool on)
{
    m_treeStateRecording = on;
    if (on)
        return m_treeStateRecord.clear();

    // The record is moved into a temporary, so it is already empty while the client calls run.
    for (const auto& [name, state] : std::exchange(m_treeStateRecord, {})) {
        const SceneNodeBase* const node = findSceneNodeByName(name);
        if (!node)
            continue;
        // Selecting a folder may have selected its children already.
        if (state.selected && !node->isSelected())
            FrontendAPI::client().toggleTreeItemSelection(node->getTreeItemID(), true);
        if (state.expanded)
            FrontendAPI::client().expandSingleTreeItem(node->getTreeItemID());
    }
}

void Model::renameNode(SceneNodeBase* node, const std::string& name)
{
    const std::string former = node->getName();
    eraseEntryOf(m_sceneNodesByName, former, node);
    node->setName(name);
    m_sceneNodesByName[name] = node;

    // Both of these refer to the node by name and would lose it otherwise.
    if (m_activeCoordinateSystemName == former)
        m_activeCoordinateSystemName = name;
    if (const auto scale = m_colorScales.extract(former))
        m_colorScales[name] = scale.mapped();
}

void Model::renameEntityPath(const std::string& oldPath, const std::string& newPath)
{
    const std::string folder = oldPath + '/';
    // Collected first, because renameNode erases from the map that this loop walks. From "A/B" to
    // "A/C", the entry "A/B/x" keeps "/x" and becomes "A/C/x", while "A/B2" lacks the slash and is
    // left alone.
    std::vector<std::pair<SceneNodeBase*, std::string>> below;
    for (auto entry = m_sceneNodesByName.lower_bound(folder);
         entry != m_sceneNodesByName.end() && entry->first.starts_with(folder); ++entry)
        below.emplace_back(entry->second, newPath + entry->first.substr(folder.size() - 1));

    if (SceneNodeBase* const node = findSceneNodeByName(oldPath)) {
        renameNode(node, newPath);
        // The nodes below keep the last part of their names, so their tree texts stay as they are.
        updateTreeText(*node);
    }
    for (const auto& [node, name] : below)
        renameNode(node, name);
}

void Model::setEntityName(UID entityID, const std::string& name)
{
    SceneNodeBase* const node = findSceneNodeByEntityID(entityID);
    if (!node) {
        BV_LOG_WARNING("SceneNode not found { \"EntityID\": " << entityID << " }");
        return;
    }
    renameNode(node, name);
    updateTreeText(*node);
}

} // namespace bv::viewer
