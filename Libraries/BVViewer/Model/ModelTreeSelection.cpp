/*
 * Carries the selection of the frontend's tree over to the scene nodes, and sends selection
 * requests the other way. setSelectedTreeItems deselects all nodes, selects those of the given
 * tree items and then updates the toolbar, the working plane and the views from the result. The
 * methods that select by entity or name do not touch the nodes; they ask the frontend to change
 * its tree selection. Hovering is separate: it keeps one highlighted node in m_currentHoverItem,
 * which picking shares.
 */
#include "BVViewer/Api/FrontendAPI.h"
#include "BVViewer/Model/Model.h"
#include "BVViewer/Model/NodeWalk.h"
#include "BVViewer/Scene/SceneNodeContainer.h"
#include "BVViewer/ToolBar/ViewerToolBar.h"
#include "BVViewer/Visualisers/Visualiser.h"
#include "BVWidgets/Views/WidgetView.h"

namespace bv::viewer {

namespace {

// Serves both as the name of the view and as the title of the tab that activate3DView opens.
constexpr char view3DTitle[] = "3D";

void releaseVisualisers(const HandledVisualisers& handled)
{
    for (Visualiser* visualiser : handled)
        visualiser->setBusy(false);
}

void selectOnly(const SceneNodeBase* node)
{
    if (node)
        FrontendAPI::client().selectSingleTreeItem(node->getTreeItemID());
    else
        FrontendAPI::client().clearTreeSelection();
}

} // namespace

SelectionHandlingResult Model::setSelectedTreeItems(const SelectionData& selection, std::list<UID>& selectedIDs,
                                                    std::list<UID>& selectedVisibleIDs)
{
    selectedIDs.clear();
    deselectAll(m_sceneNodesRoot.get());

    SelectionHandlingResult result;
    if (selection.getSelectedTreeItems().empty()) {
        // With nothing selected, no node has to recede behind others, so all become opaque again.
        forEachNode(m_sceneNodesRoot.get(), [](SceneNodeBase* node) { node->setTransparent(false); });
        WidgetView* const view = FrontendAPI::client().getLastFocusedCentralView();
        if (view && view->getViewData().getViewType() == ViewType::View3D)
            view->clearVisualizingItems();
    } else {
        result = selectNodes(selection, selectedIDs, selectedVisibleIDs);
    }

    ViewerToolBar::instance().updateEnabledState(selection.getSelectedTreeItems(), *this);
    // Reads the selected state of the nodes, so it has to come after they have been deselected and
    // selected.
    updateWorkingPlaneTransform();
    refreshAllViews();
    return result;
}

SelectionHandlingResult Model::selectNodes(const SelectionData& selection, std::list<UID>& selectedIDs,
                                           std::list<UID>& selectedVisibleIDs)
{
    // Counts tree items, not nodes: two items of which one has no scene node are not a single
    // selection.
    m_singleItemSelected = selection.getSelectedTreeItems().size() == 1;
    // The list is completed before the first node is selected, because setSelected gets all of it.
    std::vector<SceneNodeBase*> nodes;
    for (const UID item : selection.getSelectedTreeItems()) {
        if (SceneNodeBase* const node = findSceneNodeByTreeItemID(item))
            nodes.push_back(node);
    }

    FrontendAPI& client = FrontendAPI::client();
    SelectionHandlingResult result;
    // Shared by all nodes of this selection and released after the last, so each setSelected call
    // sees the visualisers handled before it.
    HandledVisualisers handled;
    bool needs3DView = false;
    for (SceneNodeBase* node : nodes) {
        if (node->hasVisualisation3D()) {
            // The exchange is false only once, so the view is emptied before the first entity is
            // added and not again for the next ones.
            if (!std::exchange(needs3DView, true))
                client.clearVisualizingEntitesFromView(view3DTitle, ViewType::View3D);
            client.addVisualizingEntityToView(node->getTreeItemID(), view3DTitle, ViewType::View3D);
        }
        result |= node->setSelected(true, selection, m_singleItemSelected, nodes, handled);
        selectedIDs.push_back(node->getModelEntityID());
        if (node->isVisible())
            selectedVisibleIDs.push_back(node->getModelEntityID());
    }
    releaseVisualisers(handled);

    // Done after the loop, since selecting one node may also select others, such as the children
    // of a folder.
    setTransparencyOfUnselected(m_sceneNodesRoot.get());
    if (needs3DView && activate3DView())
        result |= SelectionHandlingEvent::ActiveViewChanged;
    return result;
}

void Model::deselectAll(SceneNodeBase* branch)
{
    const SelectionData nothing;
    forEachNode(branch, [&](SceneNodeBase* node) {
        HandledVisualisers handled;
        node->setSelected(false, nothing, m_singleItemSelected, {}, handled);
        releaseVisualisers(handled);
        node->setSelectionHandled(false);
    });
}

void Model::setTransparencyOfUnselected(SceneNodeBase* branch)
{
    forEachNode(branch, [](SceneNodeBase* node) { node->setTransparent(!node->isSelected()); });
}

bool Model::activate3DView()
{
    // Uses instance() and checks for null, so it can be called without a frontend. While the
    // "Versions" tab is open, it stays in front and the result is false.
    FrontendAPI* const client = FrontendAPI::instance();
    if (!client || client->getCurrentVisualizationTabTitle() == "Versions")
        return false;
    client->setCurrentVisualizationTabFromTitle(view3DTitle);
    return true;
}

std::vector<SceneNodeBase*> Model::getSelectedNodes() const
{
    std::vector<SceneNodeBase*> selected;
    forEachNode(m_sceneNodesRoot.get(), [&](SceneNodeBase* node) {
        if (node->isSelected())
            selected.push_back(node);
    });
    return selected;
}

void Model::getSelectedModelEntityIDs(std::list<UID>& ids) const
{
    ids.clear();
    for (const SceneNodeBase* node : getSelectedNodes())
        ids.push_back(node->getModelEntityID());
}

void Model::getSelectedVisibleModelEntityIDs(std::list<UID>& ids) const
{
    ids.clear();
    for (const SceneNodeBase* node : getSelectedNodes()) {
        if (node->isVisible())
            ids.push_back(node->getModelEntityID());
    }
}

void Model::selectObject(UID entityID)
{
    selectOnly(findSceneNodeByEntityID(entityID));
}

void Model::selectObjectByName(const std::string& name)
{
    selectOnly(findSceneNodeByName(name));
}

void Model::selectObjects(const std::list<UID>& entityIDs)
{
    bool isFirst = true;
    for (const UID id : entityIDs) {
        const SceneNodeBase* const node = findSceneNodeByEntityID(id);
        // The node is tested first, so an unknown ID does not use up the flag. For 4, 5 and 6 with
        // 4 unknown, 5 replaces the selection and 6 is added. If none is known, the selection
        // stays as it was.
        if (node && std::exchange(isFirst, false))
            selectOnly(node);
        else if (node)
            FrontendAPI::client().toggleTreeItemSelection(node->getTreeItemID(), true);
    }
}

void Model::clearSelection()
{
    FrontendAPI::client().clearTreeSelection();
}

void Model::refreshSelection()
{
    std::list<UID> selected;
    // The IDs are collected before the tree selection is cleared, as the nodes may be deselected
    // by that.
    getSelectedModelEntityIDs(selected);

    // Frozen while the selection is taken down and built up again; each call with true needs the
    // one with false at the end.
    freeze3DView(true);
    FrontendAPI::client().clearTreeSelection();
    for (const UID id : selected) {
        if (const SceneNodeBase* const node = findSceneNodeByEntityID(id))
            FrontendAPI::client().toggleTreeItemSelection(node->getTreeItemID(), true);
    }
    freeze3DView(false);
}

void Model::setHoverTreeItem(UID treeItemID)
{
    // While a service asks for picks, the pointer in the tree must not replace the hover highlight
    // that belongs to them. ID 0 stands for no item.
    if (m_currentSelectionMode == SelectionMode::Entity)
        setHoverNode(treeItemID == 0 ? nullptr : findSceneNodeByTreeItemID(treeItemID));
}

void Model::setHoverNode(SceneNodeBase* node)
{
    // Without this, each pointer move over the same node would redraw all views.
    if (node == m_currentHoverItem)
        return;
    if (m_currentHoverItem)
        m_currentHoverItem->setHighlighted(false);
    m_currentHoverItem = node;
    if (node)
        node->setHighlighted(true);
    refreshAllViews();
}

} // namespace bv::viewer
