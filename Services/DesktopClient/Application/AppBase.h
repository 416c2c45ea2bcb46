#pragma once

#include "BVCore/Geometry/Point2D.h"
#include "BVCore/Logging/AbstractLogNotifier.h"
#include "BVCore/Logging/LogMessage.h"
#include "BVCore/Project/ProjectInformation.h"
#include "BVCore/Service/ReturnMessage.h"
#include "BVCore/Service/ServiceBase.h"
#include "BVFrontendConnectorAPI/Interface/CommunicationAPI.h"
#include "BVFrontendConnectorAPI/Interface/CurrentProjectAPI.h"
#include "BVFrontendConnectorAPI/Interface/WindowAPI.h"
#include "BVGui/Dialogs/MessageDialogCfg.h"
#include "BVGui/Properties/Property.h"
#include "BVGui/Types/LockType.h"
#include "BVGui/Types/SelectionHandlingEvent.h"
#include "BVGui/Types/SelectionOrigin.h"
#include "BVWidgets/Dialogs/MessageBoxHandler.h"
#include "DesktopClient/Accounts/LoginData.h"
#include "DesktopClient/Application/QueueableObjectHandler.h"
#include "DesktopClient/Navigation/NavigationSelectionManager.h"
#include "WidgetShell/Objects/Notifier.h"
#include "WidgetShell/Window/WindowEventHandler.h"

#include <QObject>
#include <QPoint>
#include <QPointF>
#include <QString>
#include <QVariantMap>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>

#include "BVWidgets/GraphicsPicker/GraphicsPickerManager.h"
#include "BVWidgets/Views/WidgetView.h"

#include <QSettings>
#include <list>
#include <map>

class ClientStatusBar;
class NavigationTreeView;
class UIContextMenuManager;
class ViewerComponent;
class ScriptEngine;
class SessionInterface;
class ShortcutManager;
class ToolBar;
class QWidget;
class QTreeWidgetItem;

namespace bv {
class BasicWidgetView;
class GraphicsChangeEvent;
class GraphicsItem;
class PlotDataset;
class CopyInformation;
class HeaderFilterState;
class JsonDocument;
class EntityTreeItem;
class GraphicsPickerCollectionPackage;
class GraphicsViewView;
class Plot1DCfg;
class PlotView;
class PropertyGridCfg;
class PropertyGridItem;
class TableCfg;
class TableView;
class TextEditorCfg;
class TextEditorView;
class VersionGraphManagerView;
class VisualisationCfg;
class GraphicsPickerView;
class PlainTextEditView;
class Property;
class Serializable;
class PropertyGridView;
class StyledTextBuilder;
class WidgetView;
} // namespace bv

/// The desktop client's one application object. It is the client's own service "UI" in a session, the receiver of
/// the window's events and of the process's log records, the handler of every prompt, and the connectors' way into
/// the client. This header is the window interface that every other part of the client calls, and it names the
/// components that it owns only by declaration: each operation is defined beside the component that it works with
/// (views, editors, viewer, scripts, settings, start-up), so that a folder only ever includes the folders below it
/// (docs/architecture.md).
///
/// It belongs to the main thread. The connector operations may be called from any thread: they arrive here on the
/// main thread in the order of the calls.
class AppBase : public QObject,
                public bv::ServiceBase,
                public wsk::aWindowEventHandler,
                public wsk::aNotifier,
                public bv::AbstractLogNotifier,
                public bv::MessageBoxHandler,
                public bv::WindowAPI,
                public bv::CommunicationAPI,
                public bv::CurrentProjectAPI {
    Q_OBJECT

public:
    /// How long the status bar tells what became of a command.
    static constexpr int stateMessageTime = 10000;

    enum AppState : uint64_t {
        NoState = 0,
        RestoringSettingsState = 0x1,
        LoggedInState = 0x10,
        ProjectOpenState = 0x20,
    };
    using AppStates = bv::Flags<AppState>;

    enum ViewHandlingFlag : uint64_t {
        NoViewHandling = 0,
        SkipEntitySelection = 0x1,
        SkipViewHandling = 0x2,
    };
    using ViewHandlingFlags = bv::Flags<ViewHandlingFlag>;

    struct StateInformation {
        bool viewShown = false;
        std::string window;
        std::string view;
    };

    /// Made by the first call, on the main thread, and never destroyed.
    static AppBase& instance();

    // Start-up and login (StartUp/).

    bool initialize();
    /// False when the user left the login dialog without logging in.
    bool logIn();
    void setSiteID(int id) { m_siteID = id; }
    int getSiteID() const { return m_siteID; }

    // The main window, built at login (StartUp/AppBaseCreateUi.cpp); its window operations (MainWindow/).

    void createUi();
    /// "fonts/Vera.ttf" beside the program, else below BRAVINE_DEV_ROOT; a missing font is logged, and the path of
    /// the second place returned all the same.
    static QString findViewerFontPath();
    /// What the viewer draws its texts with.
    const QString& getViewerFontPath() const { return m_viewerFontPath; }
    /// Null while there is no main window.
    QWidget* mainWindow() const;
    bv::UID getMainWindowUid() const { return m_mainWindow; }
    bv::UID getUid() const { return m_uid; }
    bv::UID getViewerUid() const { return m_viewerUid; }
    ToolBar* getToolBar() const { return m_ttb; }
    ClientStatusBar* getStatusBar() const { return m_statusBar.get(); }
    /// Shows the log flags now in force in the status bar; logged when there is no status bar yet.
    void updateLogIntensityInfo();
    NavigationTreeView* getProjectNavigation() const { return m_projectNavigation; }
    bv::PlainTextEditView* getOutput() const { return m_output; }
    bv::PropertyGridView* getPropertyGridView() const { return m_propertyGrid; }
    bool isWelcomeScreenVisible() const { return m_widgetIsWelcome; }
    ShortcutManager* getShortcutManager() const { return m_shortcutManager.get(); }

    // State.

    const AppStates& getAppState() const { return m_state; }
    bool hasAppState(AppState state) const { return m_state.has(state); }
    void setAppState(AppState state, bool on = true) { m_state.set(state, on); }
    const ViewHandlingFlags& getViewHandling() const { return m_viewHandling; }
    void setViewHandling(ViewHandlingFlags flags) { m_viewHandling = flags; }

    const bv::ProjectInformation& getCurrentProjectInfo() const { return m_currentProjectInfo; }
    void setCurrentProjectInfo(const bv::ProjectInformation& info) { m_currentProjectInfo = info; }
    /// Forgets the project and titles the window "Bravine".
    void resetCurrentProject();
    bool isProjectModified() const { return m_projectStateIsModified; }
    void setProjectModified(bool modified) { m_projectStateIsModified = modified; }
    const LoginData& getLoginData() const { return m_loginData; }
    void setLoginData(const LoginData& login) { m_loginData = login; }
    const std::string& getUserCollectionName() const { return m_userCollectionName; }
    const StateInformation& getStateInformation() const { return m_currentStateInformation; }

    /// Null while no session part is built in.
    SessionInterface* getSession() const { return m_session.get(); }
    /// The client's side of the viewer; null until the user interface is built.
    ViewerComponent* getViewerComponent() const { return m_viewerComponent.get(); }
    bv::NavigationSelectionManager& getNavigationSelectionManager() { return m_selectionManager; }
    UIContextMenuManager* getContextMenuManager() const { return m_contextMenuManager.get(); }
    const bv::NavigationSelectionManager& getNavigationSelectionManager() const { return m_selectionManager; }
    /// Holds work back while documents are prefetched or views are closed.
    QueueableObjectHandler& getQueueableObjectHandler() { return m_queueableObjectHandler; }
    /// Starts another client, logged in as this one, that opens the project. False when it could not be started.
    bool openNewInstance(const bv::ProjectInformation& project, const std::string& version);

    // Central views of the services (Application/AppBaseViews.cpp). Names are the keys of later UI actions.

    bv::GraphicsViewView* findGraphicsEditor(const std::string& name, const std::list<bv::UID>& visualisingEntities);
    bv::TextEditorView* findTextEditor(const std::string& name, const std::list<bv::UID>& visualisingEntities);
    bv::TableView* findTable(const std::string& name, const std::list<bv::UID>& visualisingEntities);
    bv::PlotView* findPlot(const std::string& name, const std::list<bv::UID>& visualisingEntities);
    /// Null when the view manager holds a view of that name that is not among the client's.
    bv::GraphicsViewView* createNewGraphicsEditor(const std::string& name, const QString& title,
                                                  const std::string& pickerKey, bv::WidgetView::InsertFlags flags,
                                                  const bv::VisualisationCfg& visualisation);
    bv::GraphicsViewView* findOrCreateGraphicsEditor(const std::string& name, const QString& title,
                                                     const std::string& pickerKey, bv::WidgetView::InsertFlags flags,
                                                     const bv::VisualisationCfg& visualisation);
    bv::PlotView* createNewPlot(const bv::Plot1DCfg& config, bv::WidgetView::InsertFlags flags,
                                const std::list<bv::UID>& visualisingEntities);
    bv::PlotView* findOrCreatePlot(const bv::Plot1DCfg& config, bv::WidgetView::InsertFlags flags,
                                   const std::list<bv::UID>& visualisingEntities);
    bv::TableView* createNewTable(const bv::TableCfg& config, bv::WidgetView::InsertFlags flags,
                                  const std::list<bv::UID>& visualisingEntities);
    bv::TextEditorView* createNewTextEditor(const bv::TextEditorCfg& config, bv::WidgetView::InsertFlags flags,
                                            const std::list<bv::UID>& visualisingEntities);
    void closeGraphicsEditor(const std::string& name);
    void closeTextEditor(const std::string& name);
    void closeTable(const std::string& name);
    void closePlot(const std::string& name);
    void closeAllTextEditors(const bv::BasicServiceInformation& owner);
    void closeAllViews();
    /// Before a view closes.
    void forgetView(bv::WidgetView* view);
    void updateVisualizingItems(bv::WidgetView* view, const std::list<bv::UID>& visualisingEntities);
    std::list<bv::GraphicsViewView*> getAllGraphicsEditors() const;

    // The model's views (Viewer/AppBaseModelViews.cpp).

    /// A viewer model for the session's data model; 0, after the viewer's prompt, when none could be made.
    bv::UID createModel();
    /// The 3D viewer of a model and the version graph, as the project type asks for them; the entity database then
    /// reads the project's collection. Returns the viewer's ID, 0 when it could not be made.
    bv::UID createView(bv::UID modelID);
    /// From the model service's answer about the views of the project type.
    void setViewsOfProjectType(bool view3D, bool blockPicker)
    {
        m_visible3D = view3D;
        m_visibleBlockPicker = blockPicker;
    }
    bv::VersionGraphManagerView* getVersionGraph() const { return m_versionGraph; }
    /// The version graph's active version while a project is open.
    std::optional<std::string> getActiveVersion() const;
    /// The title, or the title followed by " [n]" with the smallest n that no view has yet.
    QString determineAvailableViewTabText(const QString& initialTitle) const;
    std::string getLastFocusedCentralViewName() const;
    /// Without the side effects of a user's tab change.
    void setAsCurrentViewTab(bv::WidgetView* view, bool skipEntitySelection);
    /// Both make the view the current tab without taking the keyboard focus.
    void setCurrentVisualizationTabFromEntityName(const std::string& entityName, bv::WidgetViewBase::ViewType type);
    void setCurrentVisualizationTabFromTitle(const std::string& title);
    /// Closes the unpinned views that show nothing of the navigation selection.
    void closeUnpinnedViews(bool selectionNotEmpty);
    /// Renames the entity in every view, editor, plot and the viewer's model.
    void renameEntity(const std::string& oldName, const std::string& newName);
    /// The project's name, with " [modified]" when so; also the project's modified mark.
    void updateWindowTitle(bool modified);
    void setProjectModifiedState(bool modified) { updateWindowTitle(modified); }
    void setCurrentToolBarTab(const QString& tabText);
    /// From the first tab to the second, so that a tab's pages are built again.
    void reactivateCurrentToolBarTab();

    // The permanent widgets (Application/AppBaseNavigation.cpp).

    bv::UID addNavigationTreeItem(const bv::EntityTreeItem& item);
    Q_INVOKABLE bv::UID findNavigationTreeItemByName(const QString& path);
    Q_INVOKABLE void clearNavigationTree();
    Q_INVOKABLE void clearNavigationTreeSelection();
    Q_INVOKABLE void setNavigationTreeSortingEnabled(bool enabled);
    Q_INVOKABLE void setNavigationTreeMultiselectionEnabled(bool enabled);
    void setNavigationTreeItemIcon(bv::UID item, const QIcon& icon);
    /// A name without "/" lies in the default folder; one without "." is a PNG file.
    void setNavigationTreeItemIcon(bv::UID item, const std::string& iconName, const std::string& defaultPath);
    Q_INVOKABLE void setNavigationTreeItemText(bv::UID item, const QString& text);
    /// Then handles the tree's new selection once, as the user's.
    void setNavigationTreeItemsSelected(const std::list<bv::UID>& items, bool selected,
                                        bool clearOtherSelection = false, bool expandParents = false);
    Q_INVOKABLE void setNavigationTreeItemSelected(bv::UID item, bool selected);
    Q_INVOKABLE void setSingleNavigationTreeItemSelected(bv::UID item, bool selected);
    Q_INVOKABLE void toggleNavigationTreeItemSelection(bv::UID item);
    /// With `considerChildren`, the item's children follow it.
    void toggleNavigationTreeItemSelection(bv::UID item, bool considerChildren);
    Q_INVOKABLE void expandSingleNavigationTreeItem(bv::UID item, bool expanded);
    Q_INVOKABLE bool isTreeItemExpanded(bv::UID item);
    Q_INVOKABLE bool isTreeItemSelected(bv::UID item);
    Q_INVOKABLE QString getNavigationTreeItemText(bv::UID item);
    void removeNavigationTreeItems(const std::list<bv::UID>& items);
    std::list<bv::UID> getSelectedNavigationTreeItems() const;
    /// Hands the tree's selection to the selection manager, which handles it when it changed.
    void runSelectionHandling(bv::SelectionOrigin origin);
    /// The viewer changed the tree's selection: it is handled as the user's once the burst of changes is over.
    void queueSelectionFollowUp();
    /// Fills the property grid unless a modal one waits for its answer; "ProjectList" properties get the user's
    /// projects as options.
    void setupPropertyGrid(const bv::PropertyGridCfg& config);
    /// As the user setting owner + "Settings"; false when it could not be stored.
    bool storeSettings(const bv::Serializable& settings, const std::string& owner);
    void clearPropertyGrid();
    /// Only a modal grid; another is left as it is, with a warning.
    void clearModalPropertyGrid();
    bv::PropertyGridItem* findPropertyGridItem(const std::string& groupName, const std::string& itemName);
    void focusPropertyGridItem(const std::string& groupName, const std::string& itemName);
    void lockPropertyGrid(bool lock);
    /// A package without collections changes nothing.
    void addGraphicsPickerPackage(const bv::GraphicsPickerCollectionPackage& package);
    void clearGraphicsPicker();
    const bv::GraphicsPickerManager& getGraphicsPickerManager() const { return m_graphicsPickerManager; }
    /// The client's settings store.
    static std::shared_ptr<QSettings> createSettingsInstance();

    // Output window and prompts (Application/AppBaseOutput.cpp).

    void appendLogMessage(const bv::LogMessage& message);
    /// False when the user cancelled, or the project could not be saved.
    bool askToSaveProject(const std::string& dialogTitle);
    bool closeEvent() override;

    bv::MessageDialogCfg::BasicButton showPrompt(const bv::MessageDialogCfg& config, QWidget* parent) override;
    bv::MessageDialogCfg::BasicButton showMessagePrompt(const std::string& title, const std::string& text,
                                                        const std::string& detailedText,
                                                        bv::MessageDialogCfg::BasicIcon icon,
                                                        bv::MessageDialogCfg::BasicButtons buttons);

    // Log export, project files, update, debug information and settings.

    void exportLogs();
    void importProjectFromFile();
    /// The base name, or the base name with "_1", "_2" and so on: the first that no project has. None when that
    /// cannot be asked.
    static std::optional<std::string>
    chooseFreeProjectName(const std::string& baseName,
                          const std::function<bool(const std::string& name, bool& failed)>& exists);
    void exportProjectWorker(std::string projectName, std::string filePath);
    void importProjectWorker(std::string projectName, std::string userName, std::string filePath);
    std::string getDebugInformation() const;
    /// The same for scripts: what tests read of the viewer's scene nodes and of the locks.
    Q_INVOKABLE QString getDebugInformationText() const { return QString::fromStdString(getDebugInformation()); }
    void setupGeneralSettings();
    void frontendSettingsChanged(const bv::Property* property);
    void settingsChanged(const std::string& owner, const bv::Property* property);
    /// The arrangement of the views and the version graph's mode, per project type, once the services of an opened
    /// project have set up their user interface; stored when it closes.
    void restoreSessionState();
    void storeSessionState();
    /// The owner's stored group, from the user setting owner + "Settings"; empty when there is none.
    bv::PropertyGridCfg loadSettingsGroup(const std::string& owner) const;
    void showManageGroupsDialog();

    // Scripts (Scripting/).

    bool runJSScriptFromFile(const QString& path);
    bool runJSScript(const QString& name, const QString& script);
    ScriptEngine* getScriptEngine() const { return m_scriptEngine; }
    /// Ends the script engine, if one has started, and with it everything that its heap holds; a later script
    /// starts a new one. The program calls this before Qt ends.
    void endScripts();

    // Small services (Scripting/AppBaseAccessors.cpp).

    Q_INVOKABLE QStringList getAvailableProjectNames();
    Q_INVOKABLE QString getCurrentToolBarTabText() const;
    Q_INVOKABLE bool isLoggedIn() const { return m_state.has(LoggedInState); }
    Q_INVOKABLE QString getOutputText() const;
    /// The whole screen, dialogs included, as a PNG file: how tests that drive the client see it.
    Q_INVOKABLE bool saveScreenshot(const QString& path) const;
    /// Where the view of that title lies on the screen: "x", "y", "width" and "height"; empty when there is none.
    /// Tests aim their real mouse events with it.
    Q_INVOKABLE QVariantMap getViewScreenGeometry(const QString& title) const;
    /// The on-screen rectangle of a navigation tree item, for input that tests send; empty while it is not shown.
    Q_INVOKABLE QVariantMap getNavigationTreeItemScreenGeometry(bv::UID item);
    /// The on-screen rectangle of the first shown control whose text is this (a button, a label, a tab, an item of a
    /// list, tree or table, a line edit's placeholder), in the modal dialog when one is open; empty when none is shown.
    /// Tests aim real input at what the user sees by its text.
    Q_INVOKABLE QVariantMap getTextScreenGeometry(const QString& text) const;
    /// Where the first 3D view draws a point of the model, as "x" and "y" on the screen; empty while it is not drawn.
    Q_INVOKABLE QVariantMap getViewScreenPoint(double x, double y, double z) const;
    /// The on-screen rectangle of a version's box in the version graph; empty while it is not shown.
    Q_INVOKABLE QVariantMap getVersionScreenGeometry(const QString& version) const;
    /// The on-screen rectangle of an element of the first item named `item` in the graphics editor of that title, such
    /// as a block's connector; of the whole item when `element` is empty. Empty while it is not shown.
    Q_INVOKABLE QVariantMap getGraphicsItemScreenGeometry(const QString& editor, const QString& item,
                                                          const QString& element) const;
    /// The active version of the version graph; empty without one.
    Q_INVOKABLE QString getActiveVersionName() const { return QString::fromStdString(getActiveVersion().value_or("")); }
    /// The on-screen rectangle of the value of a property grid item; empty while it is not shown.
    Q_INVOKABLE QVariantMap getPropertyGridValueScreenGeometry(const QString& group, const QString& name);
    /// Whether the property grid shows that item now.
    Q_INVOKABLE bool hasPropertyGridItem(const QString& group, const QString& name);
    /// Makes the view of that title the current tab of its dock, as a click on its tab does.
    Q_INVOKABLE void showViewTab(const QString& title) { setCurrentVisualizationTabFromTitle(title.toStdString()); }
    void destroyUiObjects(const std::list<bv::UID>& objects);
    int getProjectOverviewViewMode() const;

    /// The session refresh worker: sends "RefreshSession" to the credential service every hour.
    static void sessionRefreshTimer(std::string sessionUser, std::string sessionPassword, std::string authorizationUrl);

    // The receivers of the bases.

    void notify(bv::UID sender, std::uint64_t eventType, int info1, int info2) override;
    void log(const bv::LogMessage& message) override;
    void userLog(const bv::LogMessage& message) override;

Q_SIGNALS:
    void logInDialogAvailable(QWidget* dialog);
    void toolBarAvailable(ToolBar* toolBar);
    void loginSuccessful();
    void projectOpened();
    void projectClosed();
    void servicesUiSetupComplete();
    void customTimerTimeout(const QString& timerId);
    void customQueueCallback(const QString& callbackId);
    /// Text that the output window has just added, as plain text, so that the pieces join to its whole text; scripts
    /// that drive the client read what it reports with it, up to the client's end.
    void outputAppended(const QString& text);
    /// The output window's whole text has been replaced by this.
    void outputReplaced(const QString& text);

public Q_SLOTS:
    // The navigation tree, the property grid and the central views (Viewer/AppBaseSelection.cpp,
    // Editors/AppBasePropertyGrid.cpp, Editors/AppBaseViewEvents.cpp).

    void slotHandleSelectionHasChanged(bv::SelectionHandlingResult* result, bv::SelectionOrigin eventOrigin);
    void slotTreeItemSelectionChanged();
    void slotTreeItemFocused(QTreeWidgetItem* item);
    /// The pointer left the items of the tree, whose bodies are no longer highlighted.
    void slotTreeItemHoverEnded();
    void slotTreeItemTextChanged(QTreeWidgetItem* item, int column);
    void slotPropertyGridValuesChanged(const std::list<const bv::Property*>& properties);
    void slotPropertyGridValueTemporarlyChanged(const bv::Property* property);
    void slotPropertyGridValueDeleteRequested(const bv::Property* property);
    void slotPropertyGridTemporaryChangesCleared();
    void slotViewAdded(bv::WidgetView* _newView);
    void slotViewCloseRequested(bv::WidgetView* _view);
    void slotViewFocusChanged(bv::WidgetView* previousView, bv::WidgetView* focusedView);
    void slotViewDataModifiedChanged(bv::WidgetView* _view);
    void slotViewTabClicked(bv::WidgetView* _view);
    void multicloseViewsCompleted();
    /// Makes the central view added last the current tab; false when there is none.
    bool focusLastAddedCentralView();

    void slotColorStyleChanged();
    void slotLockUI(bool flag);
    void slotLockSelectionAndModification(bool flag);
    void slotRunCustomTimer(const QString& timerId, int intervalMs);
    void queueCustomCallback(const QString& callbackId);
    void slotCustomQueueCallback(const QString& callbackId);
    void requestTokenCreation();
    void replaceInfoMessage(const QString& text);
    void appendInfoMessage(const QString& text);
    void appendHtmlInfoMessage(const QString& html);
    void slotShowOutputContextMenu(const QPoint& position);
    void slotSetProgressBarVisibility(const QString& progressText, bool visible, bool continuous);
    void slotSetProgressBarValue(int percentage);
    void slotDisplayStateMessage(const QString& message, int timeoutMs);
    void slotShowInfoPrompt(const QString& title, const QString& message, const QString& detailedMessage);
    void slotShowWarningPrompt(const QString& title, const QString& message, const QString& detailedMessage);
    void slotShowErrorPrompt(const QString& title, const QString& message, const QString& detailedMessage);
    void setTabToolBarTabOrder(const QStringList& order);
    void activateToolBarTab(const QString& tabText);
    void slotVersionSelected(const QString& version);
    void slotVersionDeselected();
    void slotRequestVersion(const QString& version);
    void slotOpenSpecificProject(const QString& projectName, const QString& version);
    /// After the user chose name, type and template; an existing project of the user's is overwritten on request.
    void slotCreateProject();
    /// The one project selected on the start page.
    void slotOpenProject();
    /// The selected projects of the start page, after the user confirmed; those that others work in stay.
    void slotDeleteProject();
    /// The one project selected on the start page; a project that the user gave away and can no longer open is
    /// closed and leaves the recent projects.
    void slotManageProjectOwner();
    /// The one project selected on the start page; the window is locked while the dialog is open.
    void slotManageProjectAccess();
    /// The project in that row of the start page's list.
    void slotOpenProjectFromIndex(int _index);
    void slotRefreshProjectOverivew();
    /// The one project selected on the start page, under a name that the user chooses; the copy is not opened.
    void slotCopyProject();
    /// The one project selected on the start page; the open project is saved on request and reopened afterwards.
    void slotRenameProject();

    // Requests of scripts (Scripting/).

    /// {"success": whether the reply arrived, "response": the reply}.
    QVariantMap slotSendExecuteMessageToUrl(const QString& _serviceUrl, const QString& _message);
    QVariantMap slotSendExecuteMessageToService(const QString& _serviceName, const QString& _message);
    bool slotSendQueueMessageToUrl(const QString& _serviceUrl, const QString& _message);
    bool slotSendQueueMessageToService(const QString& _serviceName, const QString& _message);
    void slotExportProject();
    void refreshWelcomeScreen();
    void downloadInstaller(const QString& hubSessionServiceUrl);

    // Requests of the central views to the services that own them (Editors/).

    void slotTableSaveRequested();
    void slotTableColumnFilterChanged(const bv::HeaderFilterState& filterState);
    void slotTextEditorSaveRequested();
    void slotTextLoadNextRequested(size_t nextChunkStartIndex);
    void slotTextLoadAllRequested(size_t nextChunkStartIndex);

public:
    // The graphics editors' events, connected by their member pointers (Editors/AppBaseGraphicsEvents.cpp).

    void slotGraphicsItemRequested(const QString& name, const QPointF& pos);
    void slotGraphicsConnectionRequested(bv::UID fromUid, const std::string& fromConnector, bv::UID toUid,
                                         const std::string& toConnector);
    void slotGraphicsConnectionToConnectionRequested(bv::UID fromItemUid, const std::string& fromItemConnector,
                                                     bv::UID toConnectionUid, const bv::Point2DD& newControlPoint);
    void slotGraphicsItemClicked(bv::GraphicsItem* item);
    void slotGraphicsItemDoubleClicked(bv::GraphicsItem* item);
    /// Always to the model service.
    void slotGraphicsElementsChanged(const bv::GraphicsChangeEvent& changeEvent);
    /// The scene's selection becomes the navigation tree's, handled as the user's.
    void slotGraphicsSelectionChanged();
    /// A curve's item alone, or toggled with Control, becomes the tree's selection.
    void slotPlotCurveDoubleClicked(bv::PlotDataset* _dataset, bool _hasControlModifier);
    /// The plot's own item joins the selection.
    void slotPlotResetItemSelectionRequest();

public Q_SLOTS:
    /// The model service serialises the selection of the view that asks; its answer goes to the system clipboard.
    void slotCopyRequested(bv::CopyInformation& info);
    /// The clipboard's text goes to the model service, with where to paste it.
    void slotPasteRequested(bv::CopyInformation& info);

protected:
    QWidget* getRootWidgetAPI() override { return mainWindow(); }
    void lockUIAPI(bool flag) override { slotLockUI(flag); }
    void lockSelectionAndModificationAPI(bool flag) override { slotLockSelectionAndModification(flag); }
    void setProgressBarVisibilityAPI(QString progressMessage, bool visible, bool continuous) override;
    void setProgressBarValueAPI(int percentage) override { slotSetProgressBarValue(percentage); }
    void displayTemporaryStateMessageAPI(const std::string& message, int timeoutMs) override;
    void showInfoPromptAPI(const std::string& title, const std::string& message, const std::string& details) override;
    void showWarningPromptAPI(const std::string& title, const std::string& message,
                              const std::string& details) override;
    void showErrorPromptAPI(const std::string& title, const std::string& message, const std::string& details) override;
    void appendOutputMessageAPI(const bv::StyledTextBuilder& text) override;
    void appendOutputMessageAPI(const std::string& text) override;

    bool sendExecuteAPI(const std::string& url, const std::string& message, std::string& response) override;
    bool sendQueueAPI(const std::string& url, const std::string& message) override;
    bool sendExecuteToServiceAPI(const bv::BasicServiceInformation& service, const std::string& message,
                                 std::string& response) override;
    bool sendQueueToServiceAPI(const bv::BasicServiceInformation& service, const std::string& message) override;

    void activateModelVersionAPI(const std::string& version) override;

private:
    AppBase();

    /// What the log calls a kind of the services' central views, and the view manager's type of it.
    struct CentralViewKind;
    /// The steps that a new central view of a service takes, whatever its kind: none is made where the client has
    /// one of that name already (`existing`), nor beside a view of that name that the view manager holds; `setUp`
    /// prepares the view that has its data and visualising items, and returns the widget that the model service's
    /// locks disable; the view is then known by its name and joins the views (Editors/AppBaseEditorViews.cpp).
    template <class View, class SetUp>
    View* createCentralView(const CentralViewKind& kind, const bv::WidgetViewBase& data, View* existing,
                            std::map<std::string, View*>& views, bv::WidgetView::InsertFlags flags,
                            const std::list<bv::UID>& entities, SetUp setUp);

    /// An execute request to the owner of a view; none when it could not be sent. Failures are logged as the origin's.
    std::optional<bv::ReturnMessage> sendEventRequest(const bv::BasicServiceInformation& owner,
                                                      const bv::JsonDocument& request, const char* origin);
    bv::TextEditorView* findTextEditorViewOf(const QObject* editor, const char* origin) const;
    /// The view of the table that sent a signal; null, with the reason logged, when there is none.
    bv::TableView* findTableViewOf(const QObject* table, const char* origin) const;
    /// Closes the open project, if any, without saving it.
    void closeOpenProjectUnsaved();
    /// Until the hub no longer counts the project as open, for a limited time, while the window says so.
    void waitUntilReleased(const std::string& projectName);
    /// True, after telling the user, when another session has the project open.
    bool isOpenedElsewhere(const std::string& projectName, const std::string& title);
    /// Also true for the project open in this client; both show the prompt about who has it open.
    bool isOpenedAnywhere(const std::string& projectName, const std::string& title);
    /// The one project selected on the start page, or an empty name with a log line under `origin`.
    static std::string singleSelectedProject(const char* origin);
    ~AppBase() override;

    /// Lock type All for the client's own service, and the tab tool bar with it.
    void lockWholeUi(bool lock);
    /// Asks the services of modified text editors and tables to store their content.
    void requestSavesOfModifiedViews();
    void restoreUserSettings();
    void createDockViews();
    /// The property grid's, the navigation tree's, the selection manager's and the view manager's signals.
    void connectViewSignals();
    /// What "ProjectList" properties offer: the current-project placeholder and the other projects of the user that are
    /// known so far.
    std::list<std::string> projectListOptions() const;
    /// Asks for the user's project names on a thread of its own, unless they are a few seconds old at most.
    void requestProjectNames();
    struct ProjectNamesFetch;
    void projectNamesArrived(ProjectNamesFetch& fetch);
    void connectStartPage();
    void registerLockables();
    void showStartPage(bool visible);

    AppStates m_state;
    ViewHandlingFlags m_viewHandling;
    std::string m_uiUrl;
    int m_siteID = 0;
    std::string m_relayUrl;
    bv::ProjectInformation m_currentProjectInfo;
    std::string m_userCollectionName;
    std::string m_sessionServiceURL;
    bool m_appIsRunning = false;
    bool m_isInitialized = false;
    bool m_isDebug = false;
    bool m_widgetIsWelcome = false;
    bool m_projectStateIsModified = false;
    std::unique_ptr<SessionInterface> m_session;
    QueueableObjectHandler m_queueableObjectHandler;
    bv::NavigationSelectionManager m_selectionManager;
    std::unique_ptr<ViewerComponent> m_viewerComponent;
    std::unique_ptr<UIContextMenuManager> m_contextMenuManager;
    bool m_selectionFollowUpQueued = false;
    std::optional<std::list<std::string>> m_projectNames;
    std::string m_projectNamesUser;
    std::chrono::steady_clock::time_point m_projectNamesTime;
    std::shared_ptr<ProjectNamesFetch> m_projectNamesFetch;
    bv::WidgetView* m_lastFocusedView = nullptr;
    QWidget* m_welcomeScreen = nullptr;
    std::unique_ptr<ShortcutManager> m_shortcutManager;
    NavigationTreeView* m_projectNavigation = nullptr;
    QWidget* m_logInDialog = nullptr;
    LoginData m_loginData;
    ScriptEngine* m_scriptEngine = nullptr;
    ToolBar* m_ttb = nullptr;
    bv::PropertyGridView* m_propertyGrid = nullptr;
    bool m_lastInfoMessageWasHtml = false;
    bv::PlainTextEditView* m_output = nullptr;
    bv::GraphicsPickerView* m_defaultGraphicsPicker = nullptr;
    bv::UID m_uid = 0;
    bv::UID m_mainWindow = 0;
    bv::UID m_viewerUid = 0;
    bv::UID m_reservedUid = 0;
    std::unique_ptr<ClientStatusBar> m_statusBar;
    StateInformation m_currentStateInformation;
    bv::BasicWidgetView* m_defaultView = nullptr;
    bv::GraphicsPickerManager m_graphicsPickerManager;
    bv::WidgetView* m_lastFocusedCentralView = nullptr;
    std::map<std::string, bv::GraphicsViewView*> m_graphicsViews;
    std::map<std::string, bv::TextEditorView*> m_textEditors;
    std::map<std::string, bv::TableView*> m_tables;
    std::map<std::string, bv::PlotView*> m_plots;
    QString m_viewerFontPath;
    bv::VersionGraphManagerView* m_versionGraph = nullptr;
    bool m_visible3D = false;
    bool m_visibleBlockPicker = false;
};
