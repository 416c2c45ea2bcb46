/*
 * Handles what the client reports: it passes requests for further data to the visualisers of a
 * named node, swaps the toolbar controls when another central view is activated, and runs the
 * action behind a pressed button. A tab change enters through viewerTabChanged, which puts the
 * menu page back before currentCentralViewChanged builds the new controls. Both share
 * m_hasModalMenu, m_previousMenu and m_currentMenu, so the page has to be restored before these
 * are overwritten. A button ID becomes an action through the toolbar, and runAction then turns to
 * the scene nodes, the viewers or the client.
 */
#include "BVCore/Logging/Log.h"
#include "BVViewer/Api/FrontendAPI.h"
#include "BVViewer/Model/Model.h"
#include "BVViewer/Scene/SceneNodeContainer.h"
#include "BVViewer/ToolBar/ViewerToolBar.h"
#include "BVViewer/Visualisers/Visualiser.h"
#include "BVViewer/Widget/Viewer.h"

// What the client reports of its views and of the viewer's buttons.

namespace bv::viewer {

namespace {

// Holds what differs between the two kinds of data request, so that both can share one loop.
struct MoreDataRequest {
    const char* function;
    bool (Visualiser::*request)(uint64_t);
    // Ends with an opening brace that the log text in requestMoreData closes.
    const char* failure;
};

// An unknown name is logged and ends the request, while a node without a visualiser of the wanted
// type is passed over silently. A failure is logged and the loop goes on, so one visualiser cannot
// keep the others from being asked.
void requestMoreData(const Model& model, const MoreDataRequest& kind, const std::string& name, Model::ViewType type,
                     uint64_t startIndex)
{
    const SceneNodeBase* const node = model.findSceneNodeByName(name);
    if (!node) {
        BV_LOG_AS(kind.function, ERROR_LOG, "Could not find entity \"" << name << "\"");
        return;
    }
    for (Visualiser* visualiser : node->getVisualisers()) {
        if (visualiser->getViewType() == type && !(visualiser->*kind.request)(startIndex)) {
            BV_LOG_AS(kind.function, ERROR_LOG,
                      kind.failure << "\"EntityName\": \"" << name << "\", \"ViewType\": \""
                                   << WidgetViewBase::toString(type) << "\", \"NextChunkStartIndex\": " << startIndex
                                   << " }");
        }
    }
}

} // namespace

void Model::loadNextDataChunk(const std::string& name, ViewType type, uint64_t startIndex)
{
    requestMoreData(
        *this, {"Model::loadNextDataChunk", &Visualiser::requestNextDataChunk, "Failed to request next data chunk { "},
        name, type, startIndex);
}

void Model::loadRemainingData(const std::string& name, ViewType type, uint64_t startIndex)
{
    requestMoreData(
        *this, {"Model::loadRemainingData", &Visualiser::requestRemainingData, "Failed to request remaining data { "},
        name, type, startIndex);
}

// An unknown name is ignored without a log line, unlike in requestMoreData.
void Model::notifySceneNodeAboutViewChange(const std::string& name, ViewChangedState state, ViewType type)
{
    if (SceneNodeBase* const node = findSceneNodeByName(name))
        node->setViewChange(state, type);
}

void Model::viewerTabChanged(const WidgetViewBase& view)
{
    FrontendAPI& client = FrontendAPI::client();
    // The old page comes back only while the page recorded after the last toolbar setup is still
    // open. If another page has been opened since, that choice stays.
    if (m_hasModalMenu && client.getCurrentMenuPage() == m_currentMenu)
        client.setCurrentMenuPage(m_previousMenu);
    if (view.getViewFlags().has(WidgetViewBase::ViewIsCentral))
        currentCentralViewChanged(view);
}

void Model::currentCentralViewChanged(const WidgetViewBase& view)
{
    const ViewType type = view.getViewType();
    // Both entity and type must match, because one entity can have several views, such as a plot
    // and a table, that need different controls.
    if (view.getEntityName() == m_currentCentralView.getEntityName() && type == m_currentCentralView.getViewType())
        return;
    m_currentCentralView = view;

    ViewerToolBar& toolBar = ViewerToolBar::instance();
    toolBar.removeUIControls();
    // Plots, texts and tables count as modal. After a change from a table to a 3D view this is
    // false, and the next tab change leaves the menu page alone.
    m_hasModalMenu = type == ViewType::View1D || type == ViewType::Text || type == ViewType::Table;
    // The page is read here before the new controls are set up, and once more afterwards, so that
    // the pair tells where to return to and whether the page is still the one the setup left.
    if (m_hasModalMenu)
        m_previousMenu = FrontendAPI::client().getCurrentMenuPage();

    if (type == ViewType::View3D)
        toolBar.setupUIControls3D(*this);
    else if (type == ViewType::View1D)
        toolBar.setupUIControls1D();
    else if (type == ViewType::Text)
        toolBar.setupUIControlsText();
    else if (type == ViewType::Table)
        toolBar.setupUIControlsTable();

    if (m_hasModalMenu)
        m_currentMenu = FrontendAPI::client().getCurrentMenuPage();
}

std::list<UID> Model::getSelectedTreeItems() const
{
    std::list<UID> items;
    for (const SceneNodeBase* node : getSelectedNodes())
        items.push_back(node->getTreeItemID());
    return items;
}

// The views are refreshed even when the toolbar knows no action for the button. Cases such as the
// wireframe toggle therefore need no refresh of their own.
void Model::executeAction(UID buttonID)
{
    if (const std::optional<ViewerAction> action = ViewerToolBar::instance().getAction(buttonID))
        runAction(*action);
    refreshAllViews();
}

void Model::runAction(ViewerAction action)
{
    const auto inAllViewers = [this](void (Viewer::*toggle)()) {
        for (Viewer* viewer : m_viewerList)
            (viewer->*toggle)();
    };

    using enum ViewerAction;
    // There is no default case, so a compiler that warns about unhandled enumerators can point out
    // a newly added action.
    switch (action) {
    case ResetView: return resetAllViews3D();
    case ShowGeometryOnly: return showGeometryOnly();
    case ShowMeshOnly: return showMeshOnly();
    case ShowSelected:
    case ShowSelectedCurves: return showSelectedShapes();
    case HideSelected:
    // The hide functions change just the nodes, so the client is told to refresh the selection
    // here, whereas showSelectedShapes does that itself.
    case HideSelectedCurves: hideSelectedNodes(m_sceneNodesRoot.get()); return FrontendAPI::client().refreshSelection();
    case HideUnselected: hideUnselectedNodes(m_sceneNodesRoot.get()); return FrontendAPI::client().refreshSelection();
    case ToggleWireframe:
        // The model keeps one wireframe state and flips it before applying it, so the whole tree
        // is given the same value.
        m_wireFrameState = !m_wireFrameState;
        return setWireframe(m_sceneNodesRoot.get(), m_wireFrameState);
    case ToggleWorkingPlane: return inAllViewers(&Viewer::toggleWorkingPlane);
    case ToggleAxisCross: return inAllViewers(&Viewer::toggleAxisCross);
    case ToggleCenterAxisCross: return inAllViewers(&Viewer::toggleCenterAxisCross);
    case ToggleCutPlane: return inAllViewers(&Viewer::toggleCutPlane);
    case Save: return FrontendAPI::client().requestSaveForCurrentVisualizationTab();
    case SaveToFile: return exportTextEditor();
    case AddRowBefore: return addTableRowBefore();
    case AddRowAfter: return addTableRowAfter();
    case RemoveRow: return removeTableRow();
    case AddColumnBefore: return addTableColumnBefore();
    case AddColumnAfter: return addTableColumnAfter();
    case RemoveColumn: return removeTableColumn();
    case ExportImage: return exportPlotAsImage();
    case ExportPlotly: return exportPlotAsPlotly();
    }
}

} // namespace bv::viewer
