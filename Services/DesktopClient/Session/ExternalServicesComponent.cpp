#include "DesktopClient/Session/ExternalServicesComponent.h"

#include "BVCommunication/Actions/Lifecycle.h"
#include "BVCommunication/Actions/Logger.h"
#include "BVCommunication/Actions/ModelSession.h"
#include "BVCommunication/Actions/Opening.h"
#include "BVCommunication/Actions/Ui.h"
#include "BVCommunication/Dispatch/ActionDispatcher.h"
#include "BVCore/Json/JsonGetters.h"
#include "BVCore/Logging/Log.h"
#include "BVCore/Logging/LogDispatcher.h"
#include "BVCore/Logging/LogMessage.h"
#include "BVSystem/Processes/EndProcess.h"
#include "BVSystem/Time/DateTime.h"
#include "BVWidgets/Base/TemporaryDir.h"
#include "DesktopClient/Application/AppBase.h"
#include "DesktopClient/Session/ControlsManager.h"
#include "DesktopClient/Session/LockManager.h"
#include "DesktopClient/Session/ServiceDataUi.h"
#include "DesktopClient/Session/SessionSupervision.h"
#include "DesktopClient/Session/WebsocketClient.h"
#include "WidgetShell/uiAPI.h"

#include <QTimer>
#include <thread>

namespace {

ExternalServicesComponent::ExitFunction& exitFunction()
{
    static ExternalServicesComponent::ExitFunction exit = [](int code) { bv::endProcess(code); };
    return exit;
}

} // namespace

void ExternalServicesComponent::setExitFunction(ExitFunction exit)
{
    exitFunction() = std::move(exit);
}

void ExternalServicesComponent::exitAsync(int exitCode)
{
    // The process ends without static destructors, which the main thread may still be using.
    std::thread([exitCode] { exitFunction()(exitCode); }).detach();
}

ExternalServicesComponent::ExternalServicesComponent(AppBase& owner)
    : m_owner(owner), m_controlsManager(std::make_unique<ControlsManager>()),
      m_lockManager(std::make_unique<LockManager>([&owner](bool visible) {
          if (owner.getMainWindowUid())
              wsk::uiAPI::window::setWaitingAnimationVisible(owner.getMainWindowUid(), visible);
      }))
{
    bv::ActionDispatcher::instance().setDefaultMessageTypes(bv::AllMessageTypes);
    registerHandlers();
}

ExternalServicesComponent::~ExternalServicesComponent()
{
    m_supervision.reset();
    m_websocket.reset();
}

void ExternalServicesComponent::registerHandlers()
{
    namespace ui = bv::actions::ui;
    namespace lifecycle = bv::actions::lifecycle;
    const auto add = [this](const char* name, auto member) {
        if (connectAction(name, this, member))
            m_registeredActions.push_back(name);
    };
    using C = ExternalServicesComponent;

    add(bv::actions::logger::SetFlags, &C::handleSetLogFlags);
    add(ui::Compound, &C::handleCompound);
    add(lifecycle::Run, &C::handleRun);
    add(bv::actions::modelSession::EditProjectInformation, &C::handleEditProjectInformation);
    add(lifecycle::Shutdown, &C::handleShutdown);
    add(lifecycle::PreShutdown, &C::handlePreShutdown);
    add(lifecycle::EmergencyShutdown, &C::handleEmergencyShutdown);
    add("Service.ConnectionLost", &C::handleConnectionLost);
    add(lifecycle::ShutdownRequested, &C::handleShutdownRequestedByService);
    add(lifecycle::ServiceConnected, &C::handleServiceConnected);
    add(lifecycle::ServiceDisconnected, &C::handleServiceDisconnected);
    add(ui::SetupCompleted, &C::handleServiceSetupCompleted);
    add(ui::RegisterForModelEvents, &C::handleRegisterForModelEvents);
    add(ui::DeregisterForModelEvents, &C::handleDeregisterForModelEvents);
    add("ShelfSerivce.New", &C::handleShelfServiceNew);
    add(ui::RequestFileForReading, &C::handleRequestFileForReading);
    add(ui::SaveFileContent, &C::handleSaveFileContent);
    add(ui::SelectFileForStoring, &C::handleSelectFileForStoring);
    add("UI.OpenRawFile", &C::handleOpenRawFile);
    add(ui::AddShortcut, &C::handleAddShortcut);
    add(ui::SetCheckBoxValues, &C::handleSetCheckboxValue);
    add(ui::SetLineEditValues, &C::handleSetLineEditValue);
    add(ui::RemoveElements, &C::handleRemoveElements);
    add(ui::EnableDisableControls, &C::handleEnableDisableControls);
    add(ui::SetToolTip, &C::handleSetToolTip);
    add(ui::SetProgressVisibility, &C::handleSetProgressBarVisibility);
    add(ui::AddSettings, &C::handleAddSettingsData);
    add(ui::SetProgressValue, &C::handleSetProgressBarValue);
    add(ui::Lock, &C::handleMasterLockEnable);
    add(ui::Unlock, &C::handleMasterLockDisable);
    add("UI.IconManager.AddSearchPath", &C::handleAddIconSearchPath);
    add(bv::actions::GetDebugInfo, &C::handleGetDebugInformation);
    add(bv::actions::opening::OpenProject, &C::handleOpenNewProject);
    add(ui::PromptInformation, &C::handlePromptInformation);
    add(ui::PropertyDialog, &C::handlePropertyDialog);
    add("UI.OnePropertyDialog", &C::handleOnePropertyDialog);
    add("UI.MessageDialog", &C::handleMessageDialog);
    add("UI.ProjectSelectDialog", &C::handleProjectSelectDialog);
    add("UI.ModelDialog", &C::handleModelLibraryDialog);
    add("FileManager.InitializeAPI", &C::handleInitializeFileManagerAPI);
    registerConnectorActions();
    add(bv::actions::modelSession::SetUpComparison, &C::handleProjectCompareSetupDialog);
    add(ui::DisplayMessage, &C::handleDisplayMessage);
    add(ui::DisplayStyledMessage, &C::handleDisplayStyledMessage);
    add(ui::DisplayLogMessage, &C::handleDisplayLogMessage);
    add(ui::DisplayStateMessage, &C::handleDisplayStateMessage);
    add(ui::ReportError, &C::handleReportError);
    add(ui::ReportWarning, &C::handleReportWarning);
    add(ui::ReportInformation, &C::handleReportInformation);
    add(bv::actions::modelSession::CreateModel, &C::handleCreateModel);
    add(bv::actions::modelSession::ResetView, &C::handleResetView);
    add(ui::RefreshViews, &C::handleRefreshView);
    add(ui::FreezeView, &C::handleFreezeView);
    add(bv::actions::modelSession::SetModifiedState, &C::handleSetModifiedState);
    add(bv::actions::modelSession::RequestVisualizationIfNeeded, &C::handleRequestVisualizationIfNeeded);
    add("UI.VIEW.OBJ.SceneNode", &C::handleAddSceneNode);
    add("UI.View.Nodes.AddFromFacetData", &C::handleAddNodeFromFacetData);
    add("UI.View.Nodes.AddFromDataBase", &C::handleAddNodeFromDatabase);
    add("UI.View.Node.AddContainer", &C::handleAddContainerNode);
    add("UI.View.Node.AddCS", &C::handleAddCoordinateSystemNode);
    add("UI.View.Node.AddVis2D3D", &C::handleAddVisualisationNode);
    add("UI.VIEW.OBJ.AddAnnotatioNode", &C::handleAddAnnotationNode);
    add("UI.VIEW.OBJ.AddAnnotatioNodeFromDatabase", &C::handleAddAnnotationNodeFromDatabase);
    add("UI.VIEW.OBJ.AddMeshNodeFromFacetDatabase", &C::handleAddMeshNodeFromDatabase);
    add("UI.VIEW.OBJ.AddCartesianMeshNode", &C::handleAddCartesianMeshNode);
    add("UI.VIEW.OBJ.AddCartesianMeshItem", &C::handleAddCartesianMeshItem);
    add("UI.VIEW.OBJ.AddMeshItemFromFacetDatabase", &C::handleAddMeshItemFromDatabase);
    add("UI.View.Node.UpdateVis2D3D", &C::handleUpdateVisualisationNode);
    add("UI.VIEW.OBJ.UpdateColor", &C::handleUpdateColor);
    add("UI.VIEW.OBJ.UpdateMeshColor", &C::handleUpdateMeshColor);
    add("UI.VIEW.OBJ.UpdateFacetsFromDataBase", &C::handleUpdateFacetsFromDatabase);
    add("UI.VIEW.OBJ.Shapes.Remove", &C::handleRemoveShapes);
    add("UI.VIEW.OBJ.Tree.StateRecording", &C::handleTreeStateRecording);
    add("UI.VIEW.OBJ.Shapes.SetVisibility", &C::handleSetShapeVisibility);
    add("UI.VIEW.OBJ.Shapes.HideEntities", &C::handleHideEntities);
    add("UI.VIEW.OBJ.Shapes.ShowBranch", &C::handleShowBranch);
    add("UI.VIEW.OBJ.Shapes.HideBranch", &C::handleHideBranch);
    add("UI.VIEW.OBJ.CartesianMeshNodeShowLines", &C::handleCartesianMeshShowLines);
    add("UI.VIEW.OBJ.TetMeshNodeShowTetEdges", &C::handleTetMeshShowEdges);
    add("UI.View.Node.UpdateCS", &C::handleUpdateCoordinateSystemNode);
    add("UI.Table.Setup", &C::handleSetupTable);
    add("UI.Table.SetSaved", &C::handleSetTableSaved);
    add("UI.Table.SetModified", &C::handleSetTableModified);
    add("UI.Table.InsertRowAfter", &C::handleInsertTableRowAfter);
    add("UI.Table.InsertRowBefore", &C::handleInsertTableRowBefore);
    add("UI.Table.RemoveRow", &C::handleRemoveTableRow);
    add("UI.Table.InsertColumnAfter", &C::handleInsertTableColumnAfter);
    add("UI.Table.InsertColumnBefore", &C::handleInsertTableColumnBefore);
    add("UI.Table.RemoveColumn", &C::handleRemoveTableColumn);
    add("UI.Table.Close", &C::handleCloseTable);
    add("UI.Table.SetSelection", &C::handleSetTableSelection);
    add("UI.Table.GetSelection", &C::handleGetTableSelection);
    add("UI.Table.SetCurrentSelectionBackground", &C::handleSetCurrentTableSelectionBackground);
    add("UI.GraphicsPicker.Fill", &C::handleFillGraphicsPicker);
    add("UI.GraphicsEditor.Create", &C::handleCreateGraphicsEditor);
    add("UI.GraphicsEditor.Item.Add", &C::handleAddGraphicsItem);
    add("UI.GraphicsEditor.Item.Remove", &C::handleRemoveGraphicsItem);
    add("UI.GraphicsEditor.Connection.Add", &C::handleAddGraphicsConnection);
    add("UI.GraphicsEditor.Connection.Remove", &C::handleRemoveGraphicsConnection);
    add(ui::EnterEntitySelectionMode, &C::handleEnterEntitySelectionMode);
    add("View1D.Setup", &C::handleSetupPlot);
    add("View1D.UpdateCurves", &C::handleUpdatePlotCurve);
    add("UI.TextEditor.Setup", &C::handleSetupTextEditor);
    add("UI.TextEditor.SetSaved", &C::handleSetTextEditorSaved);
    add("UI.TextEditor.SetModified", &C::handleSetTextEditorModified);
    add("UI.TextEditor.Close", &C::handleCloseTextEditor);
    add("UI.TextEditor.CloseAll", &C::handleCloseAllTextEditors);
    add("UI.View.Create", &C::handleCreateView);
    add("UI.View.ClearSelection", &C::handleClearSelection);
    add(ui::RefreshSelection, &C::handleRefreshSelection);
    add(ui::SelectObject, &C::handleSelectObject);
    add("UI.View.SelectObjects", &C::handleSelectObjects);
    add(ui::CreateRubberband, &C::handleCreateRubberband);
    add(bv::actions::modelSession::RenameEntity, &C::handleRenameEntity);
    add(bv::actions::modelSession::SetVersionGraph, &C::handleSetVersionGraph);
    add(bv::actions::modelSession::SetActiveVersion, &C::handleSetVersionGraphActive);
    add("UI.RemoveVersionGraph.Versions", &C::handleRemoveVersionGraphVersions);
    add(bv::actions::modelSession::AddAndActivateVersion, &C::handleAddAndActivateVersionGraphVersion);
    add(bv::actions::modelSession::SetEntityName, &C::handleSetEntityName);
    add(ui::SetEntitySelected, &C::handleSetEntitySelected);
    add(ui::AddPage, &C::handleAddMenuPage);
    add(ui::AddGroup, &C::handleAddMenuGroup);
    add(ui::AddSubgroup, &C::handleAddMenuSubgroup);
    add(ui::AddButton, &C::handleAddMenuButton);
    add(ui::AddCheckBox, &C::handleAddMenuCheckbox);
    add(ui::AddLineEdit, &C::handleAddMenuLineEdit);
    add(ui::ActivateTab, &C::handleActivateToolbarTab);
    add(bv::actions::modelSession::FillPropertyGrid, &C::handleFillPropertyGrid);
    add("UI.ClearModalPropertyGrid", &C::handleClearModalPropertyGrid);
    add("UI.FocusPropertyGridItem", &C::handleFocusPropertyGridItem);
    add(ui::SwitchTab, &C::handleSwitchMenuTab);
}

void ExternalServicesComponent::actionDispatchTimeout(const std::string& action)
{
    const std::string text = "Prcoessing action \"" + action + "\" took " +
                             bv::DateTime::intervalToString(m_actionProfiler.getLastInterval()) + ".";
    if (bv::LogDispatcher::mayLog(bv::WARNING_LOG)) {
        BV_LOG_WARNING(text);
        return;
    }
    // Shown even when warnings are not logged.
    m_owner.appendLogMessage(
        bv::LogMessage("UI", "ExternalServicesComponent::actionDispatchTimeout", text, bv::WARNING_LOG));
}

void ExternalServicesComponent::actionDispatchTimeout(const bv::JsonDocument& action)
{
    const bv::JsonValue* name = action.IsObject() ? bv::json::find(action, "action") : nullptr;
    actionDispatchTimeout(name && name->IsString() ? std::string(name->GetString()) : "<Missing action member>");
}

void ExternalServicesComponent::showError(const std::string& title, const std::string& message,
                                          const std::string& details)
{
    m_owner.slotShowErrorPrompt(QString::fromStdString(title), QString::fromStdString(message),
                                QString::fromStdString(details));
}

void ExternalServicesComponent::showWarning(const std::string& title, const std::string& message,
                                            const std::string& details)
{
    m_owner.slotShowWarningPrompt(QString::fromStdString(title), QString::fromStdString(message),
                                  QString::fromStdString(details));
}

bv::BasicServiceInformation ExternalServicesComponent::ownService() const
{
    return m_owner.getBasicServiceInformation();
}
