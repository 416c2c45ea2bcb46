#pragma once

#include "BVCore/Json/JsonTypes.h"
#include "BVCore/Service/ServiceBase.h"
#include "BVCore/Types/UID.h"
#include "BVGui/Types/SelectionHandlingEvent.h"
#include "BVViewer/Api/FrontendAPI.h"
#include "BVViewer/Api/NodeDescriptions.h"
#include "WidgetShell/Objects/Notifier.h"

#include <QObject>
#include <QString>
#include <functional>
#include <list>
#include <string>
#include <vector>

class AppBase;

namespace bv {
class Property;
class SelectionData;
} // namespace bv

/// The client's side of the viewer library: it answers the viewer's callbacks with the client's windows, tool bar
/// and services, and is the only way by which the rest of the client drives the viewer. The controls that the viewer
/// creates are recorded under its own service identity ("ViewerComponent" of type "Viewer"), so that they are locked
/// like those of the services; a press on one of them comes back here and runs the viewer's action.
///
/// A failure inside the viewer is shown to the user as an error prompt where the operation says so, and then answered
/// with zero, false or null; it never reaches the caller.
///
/// Main thread only, but for `prefetchDocumentsFromStorage`.
class ViewerComponent : public QObject, public bv::viewer::FrontendAPI, public wsk::aNotifier, public bv::ServiceBase {
    Q_OBJECT

public:
    explicit ViewerComponent(AppBase& application);
    ~ViewerComponent() override;

    // The viewer's callbacks.

    void runOrQueueRequest(std::unique_ptr<bv::BasicQueueObject> request) override;
    void addKeyShortcut(const std::string& keySequence) override;
    void lockSelectionAndModification(bool lock) override;
    void viewerDestroyed(bv::UID viewerID) override;
    void removeUIElements(const std::list<bv::UID>& elements) override;
    void displayText(const std::string& text) override;
    void enableDisableControls(const std::list<bv::UID>& enabled, bool resetDisabledCounter,
                               const std::list<bv::UID>& disabled) override;
    void entitiesSelected(uint16_t replyTo, const std::string& selectionAction, const std::string& selectionInfo,
                          const std::list<std::string>& optionNames,
                          const std::list<std::string>& optionValues) override;
    void rubberbandFinished(uint16_t creatorID, const std::string& note, const std::string& pointsJson,
                            const std::vector<double>& transform) override;
    void updateSettings(const bv::PropertyGridCfg& settings) override;
    void loadSettings(bv::PropertyGridCfg& settings) override;
    void saveSettings(const bv::PropertyGridCfg& settings) override;
    void updateVTKEntity(bv::UID entityID) override;
    std::string messageModelService(const std::string& message) override;
    void removeGraphicsElements(bv::UID entityID) override;
    std::string getOpenFileName(const std::string& caption, const std::string& directory,
                                const std::string& filter) override;
    std::string getSaveFileName(const std::string& caption, const std::string& directory,
                                const std::string& filter) override;
    void setProgressBarVisibility(const QString& text, bool visible, bool continuous) override;
    void setProgressBarValue(int value) override;
    void clearTree() override;
    bv::UID addTreeItem(const bv::EntityTreeItem& item) override;
    void removeTreeItems(const std::list<bv::UID>& items) override;
    void selectTreeItem(bv::UID item) override;
    void selectSingleTreeItem(bv::UID item) override;
    void expandSingleTreeItem(bv::UID item) override;
    bool isTreeItemExpanded(bv::UID item) override;
    void toggleTreeItemSelection(bv::UID item, bool considerChildren) override;
    void clearTreeSelection() override;
    void setTreeItemIcon(bv::UID item, const std::string& iconName) override;
    void setTreeItemText(bv::UID item, const std::string& text) override;
    /// Runs the selection handling once more for the navigation tree's current selection.
    void refreshSelection() override;
    void fillPropertyGrid(const bv::PropertyGridCfg& properties) override;
    void clearModalPropertyGrid() override;
    void setDoublePropertyValue(const std::string& group, const std::string& name, double value) override;
    double getDoublePropertyValue(const std::string& group, const std::string& name) override;
    void setCurveDimmed(const std::string& plotName, bv::UID entityID, bool dimmed, bool queued) override;
    void setCurveVisible(const std::string& plotName, bv::UID entityID, bool visible, bool queued) override;
    void closeView(const std::string& viewName, ViewType type) override;
    bool hasViewFocus(const std::string& viewName, ViewType type) override;
    void addVisualizingEntityToView(bv::UID treeItem, const std::string& viewName, ViewType type) override;
    void removeVisualizingEntityFromView(bv::UID treeItem, const std::string& viewName, ViewType type) override;
    void clearVisualizingEntitesFromView(const std::string& viewName, ViewType type) override;
    bv::WidgetView* getCurrentView() override;
    bv::WidgetView* getLastFocusedCentralView() override;
    bool getCurrentViewIsModified() override;
    void setCurrentVisualizationTabFromEntityName(const std::string& entityName, ViewType type) override;
    void setCurrentVisualizationTabFromTitle(const std::string& title) override;
    std::string getCurrentVisualizationTabTitle() override;
    void requestSaveForCurrentVisualizationTab() override;

    // The viewer's tool bar (ViewerToolBar.cpp).

    bv::UID addMenuPage(const std::string& name) override;
    bv::UID addMenuGroup(bv::UID page, const std::string& name) override;
    bv::UID addMenuSubGroup(bv::UID group, const std::string& name) override;
    bv::UID addMenuPushButton(bv::UID container, const std::string& text, const std::string& iconName,
                              const std::string& keySequence) override;
    bv::UID addMenuPushButton(bv::UID container, const std::string& text, const std::string& iconName) override;
    void setMenuPushButtonToolTip(bv::UID button, const std::string& toolTip) override;
    void setCurrentMenuPage(const std::string& name) override;
    std::string getCurrentMenuPage() override;

    /// A press on one of the viewer's tool buttons.
    void notify(bv::UID sender, std::uint64_t eventType, int info1, int info2) override;

    // What the client asks of the viewer (ViewerCalls.cpp).

    bv::UID createModel();
    void setDataModel(bv::UID modelID, bv::UID dataModelID);
    /// 0 when the viewer could not be made.
    bv::UID createViewer(bv::UID modelID, double scaleWidth, double scaleHeight, int backgroundRed, int backgroundGreen,
                         int backgroundBlue, int foregroundRed, int foregroundGreen, int foregroundBlue,
                         QWidget* parent);
    bv::WidgetView* getViewerWidget(bv::UID viewerID);
    void activateModel(bv::UID modelID);
    void deactivateCurrentlyActiveModel();
    void deleteModel(bv::UID modelID);
    bv::UID getActiveDataModel();
    bv::UID getActiveViewerModel();
    void clearSelection(bv::UID modelID);
    void refreshSelection(bv::UID modelID);
    void refreshAllViews(bv::UID modelID);
    void resetAllViews3D(bv::UID modelID);
    void freeze3DView(bv::UID modelID, bool freeze);
    void selectObject(bv::UID modelID, bv::UID entityID);
    void selectObject(bv::UID modelID, const std::string& entityName);
    void selectObjects(bv::UID modelID, const std::list<bv::UID>& entityIDs);
    void removeShapes(bv::UID modelID, std::list<bv::UID> entityIDs);
    void setShapeVisibility(bv::UID modelID, std::list<bv::UID> visible, std::list<bv::UID> hidden);
    void hideAllOtherEntities(bv::UID modelID, std::list<bv::UID> entityIDs);
    void hideBranch(bv::UID modelID, const std::string& branchName);
    void updateObjectColor(bv::UID modelID, bv::UID entityID, const bv::viewer::GeometryLook& look);
    void updateMeshColor(bv::UID modelID, bv::UID entityID, const bv::viewer::Rgb& color);
    void updateObjectFacetsFromDataBase(bv::UID modelID, bv::UID entityID, bv::viewer::StoredDocument facets);
    void showBranch(bv::UID modelID, const std::string& branchName);
    void setTreeStateRecording(bv::UID modelID, bool on);
    void enterEntitySelectionMode(bv::UID modelID, uint16_t replyTo, const std::string& selectionType,
                                  bool allowMultiple, const std::string& filter, const std::string& action,
                                  const std::string& message, const std::list<std::string>& optionNames,
                                  const std::list<std::string>& optionValues);
    /// Only the active model's state reaches the window title.
    void isModified(bv::UID modelID, bool modified);
    void getSelectedModelEntityIDs(std::list<bv::UID>& ids);
    void getSelectedVisibleModelEntityIDs(std::list<bv::UID>& ids);
    /// Also from a worker: a failure is then shown on the main thread, without waiting for it.
    void prefetchDocumentsFromStorage(const std::string& projectName,
                                      const std::list<std::pair<bv::UID, bv::UID>>& documents);
    void setDataBaseConnectionInformation(const std::string& url, const std::string& userName,
                                          const std::string& password);
    void setFontPath(const QString& path);
    void getDebugInformation(bv::JsonValue& object, bv::JsonAllocator& allocator);
    void shortcutActivated(const std::string& keySequence);
    void viewDataModifiedChanged(const std::string& entityName, ViewType type, bool modified);
    void viewerTabChanged(const bv::WidgetViewBase& view);

    /// Applies a navigation selection to the viewer and reports it to the services; while the handling is locked
    /// only remembers that one came.
    bv::SelectionHandlingResult handleSelectionChanged(const bv::SelectionData& selection);
    /// Balanced pairs: the selection that came while locked is handled once, when the last lock ends.
    void lockSelectionHandling(bool lock);
    bool isSelectionHandlingLocked() const { return m_selectionLockCount > 0; }
    /// True when a viewer took the values, as a running transformation does.
    bool propertyGridValuesChanged(std::list<const bv::Property*> properties);
    void settingsItemChanged(const bv::Property* property);

    const std::vector<bv::UID>& getViewerIDs() const { return m_viewerIDs; }

public Q_SLOTS:
    void slotSetCurveDimmed(std::string _plotName, bv::UID _entityID, bool _setDimmed);
    void slotSetCurveVisible(std::string _plotName, bv::UID _entityID, bool _setVisible);

private:
    /// Runs the work; a failure becomes an error prompt with the message, and the neutral result is returned.
    template <typename Result>
    Result guarded(const char* function, const char* message, Result neutral, const std::function<Result()>& work);
    void guarded(const char* function, const char* message, const std::function<void()>& work);
    void showFailure(const char* message, const std::string& details);
    /// The selection that the navigation tree holds now, as the viewer reads it.
    bv::SelectionData currentNavigationSelection() const;
    bv::UID addToolBarObject(bv::UID uid, bv::UID container, const std::string& name);

    AppBase& m_application;
    std::vector<bv::UID> m_viewerIDs;
    int m_selectionLockCount = 0;
    bool m_selectionPending = false;
};
