#pragma once

#include "BVCommunication/Dispatch/ActionDispatchProfiler.h"
#include "BVCommunication/Dispatch/ActionHandler.h"
#include "BVCommunication/Sending/Send.h"
#include "BVCore/Json/JsonDocument.h"
#include "BVCore/Service/BasicServiceInformation.h"
#include "BVCore/Service/ServiceBase.h"
#include "BVCore/Types/UID.h"
#include "BVGui/Types/LockType.h"
#include "WidgetShell/Objects/Notifier.h"

#include <QObject>
#include <chrono>
#include <functional>
#include <list>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

class AppBase;
class ViewerComponent;
class ControlsManager;
class KeyboardCommandHandler;
class LockManager;
class ServiceDataUi;
class SessionSupervision;
class WebsocketClient;
class QTimer;

namespace bv {
class GraphicsViewView;
class Plot1DCfg;
class Property;
class PropertyGroup;
class Plot1DCurveCfg;
class Plot;
class PlotDataset;
class ProjectTemplateInformation;
class TableView;
class VisualisationCfg;
class TemporaryDir;
class VersionGraphManager;
} // namespace bv

/// The client's side of a project session. It opens and closes the session, keeps the registry of the session's
/// services, carries the client's requests to them through the relay, and handles the actions that they send. Its
/// operations are split by topic over the sources of this folder.
///
/// Main thread only, but for the workers named where they start.
class ExternalServicesComponent : public QObject, public wsk::aNotifier, public bv::ActionHandler {
    Q_OBJECT

public:
    enum RequestType { EXECUTE = 0, QUEUE = 1 };

    /// Registers the handlers of the incoming actions with the process's dispatcher.
    explicit ExternalServicesComponent(AppBase& owner);
    ~ExternalServicesComponent() override;

    /// How the process ends when the session cannot go on; tests replace it.
    using ExitFunction = std::function<void(int exitCode)>;
    static void setExitFunction(ExitFunction exit);
    /// Ends the process from a thread of its own and returns at once.
    static void exitAsync(int exitCode);

    // Opening and closing (SessionOpening.cpp, SessionClosing.cpp).

    /// False when opening failed; the user has then been told why.
    bool openProject(const std::string& projectName, const std::string& projectType, const std::string& collectionName,
                     const std::string& projectVersion);
    void closeProject(bool saveChanges);
    void clearSessionInformation();
    /// Ends the session when the program ends.
    void shutdown();
    /// True, with the user who holds it, when some session has the project open; also whether that session is only
    /// closing, which peers that don't say so are not.
    bool projectIsOpened(const std::string& projectName, std::string& userName, bool* isClosing = nullptr);
    /// Straight from the hub session service of the login, since no session is needed.
    std::list<bv::ProjectTemplateInformation> getListOfProjectTemplates();
    const std::string& getSessionID() const { return m_sessionID; }
    const std::string& getSessionServiceURL() const { return m_sessionServiceURL; }
    bool isServicesUiSetupCompleted() const { return m_servicesUiSetupCompleted; }
    /// The version to ask for once, for the project that the start arguments named.
    void setStartVersion(const std::string& projectName, const std::string& version);

    // Requests through the relay (RelayRequests.cpp).

    bool sendRelayedRequest(RequestType type, const std::string& url, const std::string& message,
                            std::string& response);
    bool sendRelayedRequest(RequestType type, const std::string& url, const bv::JsonDocument& message,
                            std::string& response);
    bool sendRelayedRequest(RequestType type, const bv::BasicServiceInformation& service, const std::string& message,
                            std::string& response);
    bool sendRelayedRequest(RequestType type, const bv::BasicServiceInformation& service,
                            const bv::JsonDocument& message, std::string& response);
    bool sendToModelService(const std::string& message, std::string& response);
    /// The reply of the session's model service; none, with the reason logged, when the session has none.
    std::optional<std::string> askModelService(const bv::JsonDocument& request);

    /// False, with the error shown, when a model service refused or could not be asked; the project then stays
    /// modified.
    bool saveProject();
    void versionSelected(const std::string& version);
    void versionDeselected();
    void activateVersion(const std::string& version);
    /// False after an error or warning reply, which is shown.
    bool keySequenceActivated(KeyboardCommandHandler& handler);
    void requestUpdateVisualisationEntity(bv::UID entityID);
    /// Tells the model services the range that a plot draws, by property, such as "Y axis/Min".
    void reportPlotRange(bv::UID plotID, const std::map<std::string, double>& found);
    /// To the service that asked for the rubberband; nothing is sent when it is not registered.
    void sendRubberbandResultsToService(bv::ServiceID serviceID, const std::string& note, const std::string& pointsJson,
                                        const std::vector<double>& transform);
    /// Tells the service of `replyTo` that the selection it asked for is finished.
    void entitiesSelected(bv::UID modelID, bv::ServiceID replyTo, const std::string& selectionAction,
                          const std::string& selectionInfo, const std::list<std::string>& optionNames,
                          const std::list<std::string>& optionValues);
    /// Sends the request to every service of model view events and appends their replies but errors and warnings.
    void broadcastToViewNotifiers(const std::string& request, std::list<std::string>& replies);
    /// The changed item with its groups, queued to the service of that name. False when there is none.
    bool sendSettingsItemChanged(const std::string& serviceName, const bv::Property& property);

    // Edits in the property grid, for the services of model events (PropertyRequests.cpp).

    void propertyGridValuesChanged(const std::list<const bv::Property*>& properties);
    void propertyGridValueChangedTemporarly(const bv::Property& property);
    void temporaryPropertyChangeCleared();
    void propertyGridValueDeleteRequested(const bv::Property& property);
    /// A copy of the property in a copy of its groups, with an entity list's data reduced to what the service needs.
    /// Null without a group.
    static std::unique_ptr<bv::PropertyGroup> createCleanedProperty(const bv::Property& property);

    // Model events (ModelEvents.cpp).

    void modelSelectionChangedNotification(bv::UID modelID, const std::list<bv::UID>& selectedEntities,
                                           const std::list<bv::UID>& selectedVisibleEntities);
    void itemRenamed(bv::UID entityID, const std::string& newName);
    /// Modified when any registered service says so. A service that cannot be asked, or gives no clear answer,
    /// counts as modified, so that no change is dropped without the question.
    bool isModelModified();

    // The service registry (ServiceRegistry.cpp).

    void addService(const bv::ServiceBase& service);
    void cleanUpService(bv::ServiceID id);
    /// Null when there is none, which is logged.
    ServiceDataUi* getService(const bv::BasicServiceInformation& service) const;
    /// Throws std::runtime_error when there is none.
    ServiceDataUi* getServiceFromID(bv::ServiceID id) const;
    ServiceDataUi* getServiceFromName(const std::string& name) const;
    ServiceDataUi* getServiceFromNameType(const std::string& name, const std::string& type) const;
    bv::UID getServiceUiUid(const ServiceDataUi& service);
    /// Null when the key sequence is empty or taken.
    KeyboardCommandHandler* addShortcut(ServiceDataUi& owner, const std::string& keySequence);
    bool allServicesSetupCompleted() const;
    /// Selects the newest of the navigation selections that services asked for, and forgets them all.
    void applyInitialSelection();
    /// What the model service said that the project type shows.
    bool shows3DView() const { return m_show3DView; }
    bool showsBlockPicker() const { return m_showBlockPicker; }
    const std::map<bv::ServiceID, std::unique_ptr<ServiceDataUi>>& getServices() const { return m_services; }
    const std::string& getModelServiceURL() const { return m_modelServiceURL; }
    const std::vector<ServiceDataUi*>& getModelViewNotifiers() const { return m_modelViewNotifiers; }

    LockManager& getLockManager() const { return *m_lockManager; }
    ControlsManager& getControlsManager() const { return *m_controlsManager; }
    WebsocketClient* getWebsocket() const { return m_websocket.get(); }
    /// The relay of a session that was opened by other means, as tests open theirs.
    void attachRelay(std::unique_ptr<WebsocketClient> relay);

    // The services' controls (ControlNotifications.cpp).

    void notify(bv::UID sender, std::uint64_t eventType, int info1, int info2) override;

    /// The number of connectors with which the handlers are registered.
    std::size_t registeredHandlerCount() const { return m_registeredActions.size(); }
    const std::list<std::string>& getRegisteredActions() const { return m_registeredActions; }

public Q_SLOTS:
    /// Dispatches one action of a service, or keeps it while a project opens or closes.
    void queueAction(const std::string& json, const std::string& senderAddress);
    void slotProcessActionBuffer();
    /// While true, actions wait in the order of their arrival; opening and closing a project hold it.
    void setBufferActions(bool buffer) { m_bufferActions = buffer; }
    void shutdownAfterSessionServiceDisconnected();
    /// Shows or hides the window's progress bar. The slot owns the message, which the caller allocated with new[].
    void setProgressState(bool visible, const char* message, bool continuous);
    void setProgressValue(int percentage);
    void lockGui();
    void unlockGui();
    void keepAlive();
    /// Unlocks the window, and sends the answer of an import when there is one.
    void slotImportFileWorkerCompleted(const std::string& receiverUrl, const std::string& message);
    /// Reports a plot loading that failed, in the output window too when errors are not logged, and frees the window.
    void slotPlotDataLoadingFailed(const std::string& message);

private:
    void registerHandlers();
    void determineViews(const std::string& modelServiceUrl);
    void actionDispatchTimeout(const std::string& action);
    void actionDispatchTimeout(const bv::JsonDocument& action);
    void drainActions(bool firstWasJustReceived);
    void sendPropertyRequest(const bv::JsonDocument& request, const char* origin);
    void dispatchText(const std::string& json, const char* parseFailure);
    void showError(const std::string& title, const std::string& message, const std::string& details = {});
    void showWarning(const std::string& title, const std::string& message, const std::string& details = {});
    bv::BasicServiceInformation ownService() const;
    bool sendSessionShutdown(std::string& response, bv::msg::RequestFlags flags);
    /// False when the client is ending already: its user has been told why, and no second reason follows.
    bool beginEnding();

    // Incoming actions, one file per topic.

    void prefetch(const bv::JsonDocument& action);
    void handleSetLogFlags(bv::JsonDocument& action);
    void handleCompound(bv::JsonDocument& action);
    void handleRun(bv::JsonDocument& action);
    void handleShutdown();
    void handlePreShutdown();
    void handleEmergencyShutdown();
    void handleConnectionLost();
    void handleShutdownRequestedByService();
    void handleServiceConnected(bv::JsonDocument& action);
    void handleServiceDisconnected(bv::JsonDocument& action);
    void handleServiceSetupCompleted(bv::JsonDocument& action);
    void handleRegisterForModelEvents(bv::JsonDocument& action);
    void handleDeregisterForModelEvents(bv::JsonDocument& action);
    void handleShelfServiceNew(bv::JsonDocument& action);
    void handleAddIconSearchPath(bv::JsonDocument& action);
    void handleGetDebugInformation(bv::JsonDocument& action);

    void handleAddMenuPage(bv::JsonDocument& action);
    void handleAddMenuGroup(bv::JsonDocument& action);
    void handleAddMenuSubgroup(bv::JsonDocument& action);
    void handleAddMenuButton(bv::JsonDocument& action);
    void handleAddMenuCheckbox(bv::JsonDocument& action);
    void handleAddMenuLineEdit(bv::JsonDocument& action);
    void handleActivateToolbarTab(bv::JsonDocument& action);
    void handleSwitchMenuTab(bv::JsonDocument& action);
    void handleSetCheckboxValue(bv::JsonDocument& action);
    void handleSetLineEditValue(bv::JsonDocument& action);

    void handleAddShortcut(bv::JsonDocument& action);
    void handleRemoveElements(bv::JsonDocument& action);
    void handleEnableDisableControls(bv::JsonDocument& action);
    void handleSetToolTip(bv::JsonDocument& action);
    void handleMasterLockEnable(bv::JsonDocument& action);
    void handleMasterLockDisable(bv::JsonDocument& action);

    void handleDisplayMessage(bv::JsonDocument& action);
    void handleDisplayStyledMessage(bv::JsonDocument& action);
    void handleDisplayLogMessage(bv::JsonDocument& action);
    void handleDisplayStateMessage(bv::JsonDocument& action);
    void handleReportError(bv::JsonDocument& action);
    void handleReportWarning(bv::JsonDocument& action);
    void handleReportInformation(bv::JsonDocument& action);
    void handleSetProgressBarVisibility(bv::JsonDocument& action);
    void handleSetProgressBarValue(bv::JsonDocument& action);

    void handleCreateModel(bv::JsonDocument& action);
    void handleResetView(bv::JsonDocument& action);
    void handleRefreshView(bv::JsonDocument& action);
    void handleFreezeView(bv::JsonDocument& action);
    void handleSetModifiedState(bv::JsonDocument& action);
    void handleRequestVisualizationIfNeeded(bv::JsonDocument& action);

    void handleAddSceneNode(bv::JsonDocument& action);
    void handleAddNodeFromFacetData(bv::JsonDocument& action);
    void handleAddNodeFromDatabase(bv::JsonDocument& action);
    void handleAddContainerNode(bv::JsonDocument& action);
    void handleAddCoordinateSystemNode(bv::JsonDocument& action);
    void handleAddVisualisationNode(bv::JsonDocument& action);
    void handleAddAnnotationNode(bv::JsonDocument& action);
    void handleAddAnnotationNodeFromDatabase(bv::JsonDocument& action);
    void handleAddMeshNodeFromDatabase(bv::JsonDocument& action);
    void handleAddCartesianMeshNode(bv::JsonDocument& action);
    void handleAddCartesianMeshItem(bv::JsonDocument& action);
    void handleAddMeshItemFromDatabase(bv::JsonDocument& action);
    void handleUpdateVisualisationNode(bv::JsonDocument& action);
    void handleUpdateColor(bv::JsonDocument& action);
    void handleUpdateMeshColor(bv::JsonDocument& action);
    void handleUpdateFacetsFromDatabase(bv::JsonDocument& action);
    void handleRemoveShapes(bv::JsonDocument& action);
    void handleTreeStateRecording(bv::JsonDocument& action);
    void handleSetShapeVisibility(bv::JsonDocument& action);
    void handleHideEntities(bv::JsonDocument& action);
    void handleShowBranch(bv::JsonDocument& action);
    void handleHideBranch(bv::JsonDocument& action);
    void handleCartesianMeshShowLines(bv::JsonDocument& action);
    void handleTetMeshShowEdges(bv::JsonDocument& action);
    void handleUpdateCoordinateSystemNode(bv::JsonDocument& action);
    void handleSetupTable(bv::JsonDocument& action);
    void handleSetTableSaved(bv::JsonDocument& action);
    void handleSetTableModified(bv::JsonDocument& action);
    void handleInsertTableRowAfter(bv::JsonDocument& action);
    void handleInsertTableRowBefore(bv::JsonDocument& action);
    void handleRemoveTableRow(bv::JsonDocument& action);
    void handleInsertTableColumnAfter(bv::JsonDocument& action);
    void handleInsertTableColumnBefore(bv::JsonDocument& action);
    void handleRemoveTableColumn(bv::JsonDocument& action);
    void handleCloseTable(bv::JsonDocument& action);
    void handleSetTableSelection(bv::JsonDocument& action);
    void handleGetTableSelection(bv::JsonDocument& action);
    void handleSetCurrentTableSelectionBackground(bv::JsonDocument& action);
    enum class TableChange { RowAfter, RowBefore, RemoveRow, ColumnAfter, ColumnBefore, RemoveColumn };
    void changeTableShape(bv::JsonDocument& action, TableChange change, const char* handler);
    /// Null, with the error "Table "<name>" <missing>", when there is none.
    bv::TableView* requireTable(const std::string& name, const char* missing, const char* handler);
    /// The table's selection, or without a view the callback alone, to the service that asked for it.
    void sendTableSelectionInformation(const std::string& url, const std::string& callback, bv::TableView* view);
    void handleFillGraphicsPicker(bv::JsonDocument& action);
    void handleCreateGraphicsEditor(bv::JsonDocument& action);
    void handleAddGraphicsItem(bv::JsonDocument& action);
    void handleRemoveGraphicsItem(bv::JsonDocument& action);
    void handleAddGraphicsConnection(bv::JsonDocument& action);
    void handleRemoveGraphicsConnection(bv::JsonDocument& action);
    /// Makes the editor the current tab when it is to be active and no other central view had the focus.
    void showEditorIfFocused(bv::GraphicsViewView* editor, const bv::VisualisationCfg& visualisation);
    void handleSetupPlot(bv::JsonDocument& action);
    void handleUpdatePlotCurve(bv::JsonDocument& action);
    /// Reads the curves' data on a worker thread and shows them when it is there.
    void loadPlotData(bv::VisualisationCfg visualisation, std::list<bv::Plot1DCurveCfg> curves, bv::Plot1DCfg plot,
                      bool updatePlotConfig);
    void plotDataLoaded(const bv::VisualisationCfg& visualisation, const bv::Plot1DCfg& config,
                        std::list<bv::PlotDataset*> datasets, const std::string& duration, bool updatePlotConfig);
    /// Once the plot is drawn: tells what its logarithmic axes have come to leave out, and tells the model the range
    /// that its automatic axes show, so that fixing one starts from there.
    void plotShown(bv::Plot& plot);
    void handleSetEntityName(bv::JsonDocument& action);
    void handlePropertyDialog(bv::JsonDocument& action);
    void handleOnePropertyDialog(bv::JsonDocument& action);
    void handleMessageDialog(bv::JsonDocument& action);
    void handlePromptInformation(bv::JsonDocument& action);
    void handleProjectSelectDialog(bv::JsonDocument& action);
    void handleModelLibraryDialog(bv::JsonDocument& action);
    void handleEditProjectInformation(bv::JsonDocument& action);
    void handleOpenNewProject(bv::JsonDocument& action);
    void handleInitializeFileManagerAPI(bv::JsonDocument& action);
    /// The outside tools' connectors: the families "StudioSuite." and "LTSpice.".
    void registerConnectorActions();
    void handleStudioSuiteAction(bv::JsonDocument& action);
    void handleLTSpiceAction(bv::JsonDocument& action);
    void handleProjectCompareSetupDialog(bv::JsonDocument& action);
    void handleSetupTextEditor(bv::JsonDocument& action);
    void handleSetTextEditorSaved(bv::JsonDocument& action);
    void handleSetTextEditorModified(bv::JsonDocument& action);
    void handleCloseTextEditor(bv::JsonDocument& action);
    void handleCloseAllTextEditors(bv::JsonDocument& action);
    void handleCreateView(bv::JsonDocument& action);
    void handleClearSelection(bv::JsonDocument& action);
    void handleRefreshSelection(bv::JsonDocument& action);
    void handleSelectObject(bv::JsonDocument& action);
    void handleSelectObjects(bv::JsonDocument& action);
    void handleCreateRubberband(bv::JsonDocument& action);
    void handleRenameEntity(bv::JsonDocument& action);
    /// The client's viewer bridge, through which every viewer call goes; throws before the window has one.
    ViewerComponent& viewer() const;
    void handleSetVersionGraph(bv::JsonDocument& action);
    void handleSetVersionGraphActive(bv::JsonDocument& action);
    void handleRemoveVersionGraphVersions(bv::JsonDocument& action);
    void handleAddAndActivateVersionGraphVersion(bv::JsonDocument& action);
    /// Null, which is logged, before a model has its views.
    bv::VersionGraphManager* versionGraph(const char* handler) const;
    void handleSetEntitySelected(bv::JsonDocument& action);
    void handleEnterEntitySelectionMode(bv::JsonDocument& action);
    void handleFillPropertyGrid(bv::JsonDocument& action);
    void handleClearModalPropertyGrid(bv::JsonDocument& action);
    void handleFocusPropertyGridItem(bv::JsonDocument& action);
    void handleAddSettingsData(bv::JsonDocument& action);

    void handleRequestFileForReading(bv::JsonDocument& action);
    void handleSaveFileContent(bv::JsonDocument& action);
    void handleSelectFileForStoring(bv::JsonDocument& action);
    void handleOpenRawFile(bv::JsonDocument& action);

    struct ControlPlace;
    ControlPlace readControlPlace(const bv::JsonDocument& action) const;
    void recordControl(const ServiceDataUi& service, bv::UID control, const std::string& uniqueName,
                       bv::LockTypes lockTypes);

    struct PendingSelection {
        std::list<bv::UID> items;
        bool clearOthers = false;
        bool expandParents = false;
    };

    AppBase& m_owner;
    std::list<PendingSelection> m_initialSelections;
    bool m_bufferActions = false;
    bool m_processingAction = false;
    bool m_ending = false;
    std::list<std::string> m_actionBuffer;
    bv::ActionDispatchProfiler m_actionProfiler{30'000};
    std::optional<std::chrono::steady_clock::time_point> m_lastKeepAlive;
    std::string m_sessionServiceURL;
    std::string m_sessionID;
    std::string m_sessionSecret;
    std::unique_ptr<ControlsManager> m_controlsManager;
    std::unique_ptr<LockManager> m_lockManager;
    std::string m_modelServiceURL;
    std::map<std::string, bv::UID> m_serviceUiUids;
    std::map<bv::ServiceID, std::unique_ptr<ServiceDataUi>> m_services;
    std::vector<ServiceDataUi*> m_modelViewNotifiers;
    std::unique_ptr<WebsocketClient> m_websocket;
    QTimer* m_keepAliveTimer = nullptr;
    bool m_servicesUiSetupCompleted = false;
    bool m_show3DView = false;
    bv::UID m_viewerModel = 0;
    bool m_showBlockPicker = false;
    std::unique_ptr<SessionSupervision> m_supervision;
    std::optional<std::pair<std::string, std::string>> m_startVersion;
    /// Paths that the user chose for content of a service, in this session.
    std::set<std::string> m_chosenSavePaths;
    std::unique_ptr<bv::TemporaryDir> m_temporaryFolder;
    std::list<std::string> m_registeredActions;
};
