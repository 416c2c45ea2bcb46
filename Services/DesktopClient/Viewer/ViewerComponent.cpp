/*
 * Carries the viewer library's calls to the client's main window, navigation tree, property grid,
 * plots and session. Methods pass the call on to the application, held by reference and so
 * required to outlive this object, or to the global window and view interfaces. The session is
 * looked up anew for each call that needs it, and without one the call does nothing. Tree
 * operations and the report of selected entities run inside guarded(), which turns an exception
 * into a log line, a prompt and a neutral result. Tree methods that alter the selection queue a
 * follow-up after the change.
 */
#include "DesktopClient/Viewer/ViewerComponent.h"

#include "BVCore/Logging/Log.h"
#include "BVCore/Queue/BasicQueueObject.h"
#include "BVFrontendConnectorAPI/Interface/WindowAPI.h"
#include "BVGui/Properties/PropertyGridCfg.h"
#include "BVWidgets/Dialogs/FileDialogFolder.h"
#include "BVWidgets/GraphicsEditor/GraphicsView.h"
#include "BVWidgets/Plots/Plot.h"
#include "BVWidgets/Plots/PlotDataset.h"
#include "BVWidgets/PropertyGrid/PropertyGridItem.h"
#include "BVWidgets/PropertyInputs/PropertyInputDouble.h"
#include "BVWidgets/Tables/Table.h"
#include "BVWidgets/TextEditor/TextEditor.h"
#include "BVWidgets/Views/GlobalWidgetViewManager.h"
#include "BVWidgets/Views/GraphicsViewView.h"
#include "BVWidgets/Views/PlotView.h"
#include "BVWidgets/Views/TableView.h"
#include "BVWidgets/Views/TextEditorView.h"
#include "DesktopClient/Application/AppBase.h"
#include "DesktopClient/Application/SessionInterface.h"
#include "DesktopClient/MainWindow/UserSettings.h"
#include "WidgetShell/Objects/Exceptions.h"

#include <QFileDialog>
#include <QMetaObject>
#include <algorithm>

namespace {

/// The identity under which the viewer's controls are recorded, like those of a service.
constexpr char c_viewerServiceName[] = "ViewerComponent";
// Also the key of the viewer's settings: updateSettings, loadSettings and saveSettings all pass
// it, so with another value here the settings stored so far would no longer be found.
constexpr char c_viewerServiceType[] = "Viewer";

QString utf8(const std::string& text)
{
    return QString::fromStdString(text);
}

/// Changes the curves of the entity in the plot of that name, which is then drawn again; logs under `origin` when
/// there is no such plot.
template <class Change>
void changeCurves(AppBase& application, const std::string& plotName, bv::UID entity, const char* origin, Change change)
{
    bv::PlotView* view = application.findPlot(plotName, {});
    if (!view) {
        BV_LOG_AS(origin, bv::ERROR_LOG, "Plot not found \"" + plotName + "\"");
        return;
    }
    // An entity can have several curves in one plot. All of them are changed first and the plot is
    // drawn once afterwards, not once per curve; the redraw also happens when no curve matched.
    for (bv::PlotDataset* dataset : view->getPlot()->findDatasets(entity))
        change(*dataset);
    view->getPlot()->replot();
}

} // namespace

ViewerComponent::ViewerComponent(AppBase& application)
    : bv::ServiceBase(c_viewerServiceName, c_viewerServiceType, "127.0.0.1", 0, {}), m_application(application)
{}

ViewerComponent::~ViewerComponent() = default;

void ViewerComponent::showFailure(const char* message, const std::string& details)
{
    m_application.slotShowErrorPrompt("Error", message, utf8(details));
}

void ViewerComponent::guarded(const char* function, const char* message, const std::function<void()>& work)
{
    // Wraps work without a result in one that returns true, so that both forms share the same
    // error handling. The bool has to be spelled out, because Result cannot be deduced from a
    // lambda passed as a std::function.
    guarded<bool>(function, message, false, [&] {
        work();
        return true;
    });
}

// Works in two stages. The inner handlers bring each kind of exception into the form of a
// wsk::aException that names the guarded function; the outer one logs it, shows the prompt and
// returns `neutral`. The caller cannot tell a neutral result from a real one of the same value.
template <typename Result>
Result ViewerComponent::guarded(const char* function, const char* message, Result neutral,
                                const std::function<Result()>& work)
{
    // The failure is the user's to see; the viewer, or the action handler that called, goes on.
    const std::string where = std::string(function) + "()";
    try {
        // The nesting is needed: an exception thrown from a handler is not caught by the handlers
        // beside it, only by an enclosing try.
        try {
            return work();
        } catch (const wsk::aException& error) {
            // Puts this function in front of the origin already recorded, outermost first. A
            // failure recorded in "load()" during selectTreeItem reads
            // "ViewerComponent::selectTreeItem() <- load()".
            throw wsk::aException(error.what(), where + " <- " + error.getWhere());
        } catch (const std::exception& error) {
            throw wsk::aException(error.what(), where);
        } catch (...) {
            throw wsk::aException("Unknown error", where);
        }
    } catch (const wsk::aException& error) {
        // The log line holds the message, the error and the chain of functions; the prompt below
        // gets the message and the error without the chain.
        BV_LOG_AS(function, bv::ERROR_LOG, std::string(message) + " " + error.what() + " (" + error.getWhere() + ")");
        showFailure(message, error.what());
        return neutral;
    }
}

void ViewerComponent::runOrQueueRequest(std::unique_ptr<bv::BasicQueueObject> request)
{
    m_application.getQueueableObjectHandler().runOrQueue(std::move(request));
}

void ViewerComponent::lockSelectionAndModification(bool lock)
{
    // The qualification matters: inside this method the bare name would find the method itself and
    // recurse without end. The same holds for the two progress bar methods.
    bv::WindowAPI::lockSelectionAndModification(lock);
}

void ViewerComponent::viewerDestroyed(bv::UID viewerID)
{
    // An ID that is not in the list is ignored, so a second report of the same viewer does no
    // harm. The order of the remaining IDs is kept.
    const auto found = std::ranges::find(m_viewerIDs, viewerID);
    if (found != m_viewerIDs.end())
        m_viewerIDs.erase(found);
}

void ViewerComponent::displayText(const std::string& text)
{
    // Workers of the viewer write here too; the window interface hands the text to the main thread.
    bv::WindowAPI::appendOutputMessage(text);
}

void ViewerComponent::entitiesSelected(uint16_t replyTo, const std::string& selectionAction,
                                       const std::string& selectionInfo, const std::list<std::string>& optionNames,
                                       const std::list<std::string>& optionValues)
{
    guarded("ViewerComponent::entitiesSelected", "Failed to handle entities selected.", [&] {
        // The active data model is asked for inside the guarded work too, so a failure of that
        // query also ends in the prompt.
        if (SessionInterface* session = m_application.getSession())
            session->entitiesSelected(ViewerAPI::getActiveDataModel(), replyTo, selectionAction, selectionInfo,
                                      optionNames, optionValues);
    });
}

void ViewerComponent::rubberbandFinished(uint16_t creatorID, const std::string& note, const std::string& pointsJson,
                                         const std::vector<double>& transform)
{
    if (SessionInterface* session = m_application.getSession())
        session->rubberbandFinished(creatorID, note, pointsJson, transform);
}

void ViewerComponent::updateSettings(const bv::PropertyGridCfg& settings)
{
    UserSettings::instance().updateSettings(c_viewerServiceType, settings);
}

void ViewerComponent::loadSettings(bv::PropertyGridCfg& settings)
{
    const bv::PropertyGridCfg stored = m_application.loadSettingsGroup(c_viewerServiceType);
    // The caller's grid is changed in place: stored values are merged into the properties it
    // already has, and properties found only in the stored group are added.
    settings.mergeWith(stored, bv::PropertyBase::MergeValues | bv::PropertyBase::AddMissing);
}

void ViewerComponent::saveSettings(const bv::PropertyGridCfg& settings)
{
    m_application.storeSettings(settings, c_viewerServiceType);
}

void ViewerComponent::updateVTKEntity(bv::UID entityID)
{
    if (SessionInterface* session = m_application.getSession())
        session->requestUpdateVisualisationEntity(entityID);
}

std::string ViewerComponent::messageModelService(const std::string& message)
{
    // Stays empty when there is no session, which the caller cannot tell apart from an empty reply
    // of the service.
    std::string response;
    if (SessionInterface* session = m_application.getSession())
        session->sendToModelService(message, response);
    return response;
}

void ViewerComponent::removeGraphicsElements(bv::UID entityID)
{
    // The ID alone does not say whether the entity is drawn as an item or as a connection, nor in
    // which editor, so both removals are tried in all of them.
    for (bv::GraphicsViewView* editor : m_application.getAllGraphicsEditors()) {
        editor->getGraphicsView()->removeItem(entityID);
        editor->getGraphicsView()->removeConnection(entityID);
    }
}

std::string ViewerComponent::getOpenFileName(const std::string& caption, const std::string& directory,
                                             const std::string& filter)
{
    // A directory given by the caller wins; only an empty one falls back to the folder kept by
    // FileDialogFolder.
    const QString start = directory.empty() ? bv::FileDialogFolder::get() : utf8(directory);
    const QString path = QFileDialog::getOpenFileName(m_application.mainWindow(), utf8(caption), start, utf8(filter));
    // A cancelled dialog gives an empty path. It is passed on here as well and reaches the caller
    // as an empty string, which therefore means that nothing was chosen.
    bv::FileDialogFolder::chosen(path);
    return path.toStdString();
}

std::string ViewerComponent::getSaveFileName(const std::string& caption, const std::string& directory,
                                             const std::string& filter)
{
    const QString start = directory.empty() ? bv::FileDialogFolder::get() : utf8(directory);
    // No dialog options are passed, so Qt itself asks the user before it returns the name of an
    // existing file.
    const QString path = QFileDialog::getSaveFileName(m_application.mainWindow(), utf8(caption), start, utf8(filter));
    bv::FileDialogFolder::chosen(path);
    return path.toStdString();
}

void ViewerComponent::setProgressBarVisibility(const QString& text, bool visible, bool continuous)
{
    bv::WindowAPI::setProgressBarVisibility(text, visible, continuous);
}

void ViewerComponent::setProgressBarValue(int value)
{
    bv::WindowAPI::setProgressBarValue(value);
}

// The navigation tree. The viewer's changes of the selection are handled as the user's would be, once for a burst.

void ViewerComponent::clearTree()
{
    guarded("ViewerComponent::clearTree", "Failed to clear naviagtion tree.",
            [&] { m_application.clearNavigationTree(); });
}

bv::UID ViewerComponent::addTreeItem(const bv::EntityTreeItem& item)
{
    // 0 stands for failure here, so a caller must not use it as the ID of a parent or of an item.
    return guarded<bv::UID>("ViewerComponent::addTreeItem", "Failed to add tree item.", 0,
                            [&] { return m_application.addNavigationTreeItem(item); });
}

void ViewerComponent::removeTreeItems(const std::list<bv::UID>& items)
{
    guarded("ViewerComponent::removeTreeItems", "Failed to remove tree items.", [&] {
        m_application.removeNavigationTreeItems(items);
        // Queued after the removal, as removed items may have been part of the selection. If the
        // removal throws, this line is skipped and no follow-up runs.
        m_application.queueSelectionFollowUp();
    });
}

void ViewerComponent::selectTreeItem(bv::UID item)
{
    guarded("ViewerComponent::selectTreeItem", "Failed to select tree item.", [&] {
        m_application.setNavigationTreeItemSelected(item, true);
        m_application.queueSelectionFollowUp();
    });
}

void ViewerComponent::selectSingleTreeItem(bv::UID item)
{
    guarded("ViewerComponent::selectSingleTreeItem", "Failed to select single tree item.", [&] {
        m_application.setSingleNavigationTreeItemSelected(item, true);
        m_application.queueSelectionFollowUp();
    });
}

void ViewerComponent::expandSingleTreeItem(bv::UID item)
{
    guarded("ViewerComponent::expandSingleTreeItem", "Failed to expand single tree item.",
            [&] { m_application.expandSingleNavigationTreeItem(item, true); });
}

bool ViewerComponent::isTreeItemExpanded(bv::UID item)
{
    // A failed query answers false, the same as for a collapsed item; only the prompt and the log
    // show the difference.
    return guarded<bool>("ViewerComponent::isTreeItemExpanded", "Failed to check if tree item is expanded.", false,
                         [&] { return m_application.isTreeItemExpanded(item); });
}

void ViewerComponent::toggleTreeItemSelection(bv::UID item, bool considerChildren)
{
    guarded("ViewerComponent::toggleTreeItemSelection", "Failed to toggle tree item selection.", [&] {
        m_application.toggleNavigationTreeItemSelection(item, considerChildren);
        m_application.queueSelectionFollowUp();
    });
}

void ViewerComponent::clearTreeSelection()
{
    guarded("ViewerComponent::clearTreeSelection", "Failed to clear tree item selection.", [&] {
        m_application.clearNavigationTreeSelection();
        m_application.queueSelectionFollowUp();
    });
}

void ViewerComponent::setTreeItemIcon(bv::UID item, const std::string& iconName)
{
    // An empty name means "leave the icon as it is", not "remove it".
    if (iconName.empty())
        return;
    guarded("ViewerComponent::setTreeItemIcon", "Failed to set tree item icon.",
            [&] { m_application.setNavigationTreeItemIcon(item, iconName, "Default"); });
}

void ViewerComponent::setTreeItemText(bv::UID item, const std::string& text)
{
    guarded("ViewerComponent::setTreeItemText", "Failed to set tree item text.",
            [&] { m_application.setNavigationTreeItemText(item, utf8(text)); });
}

// The property grid.

void ViewerComponent::fillPropertyGrid(const bv::PropertyGridCfg& properties)
{
    m_application.setupPropertyGrid(properties);
}

void ViewerComponent::clearModalPropertyGrid()
{
    m_application.clearModalPropertyGrid();
}

void ViewerComponent::setDoublePropertyValue(const std::string& group, const std::string& name, double value)
{
    constexpr const char* origin = "ViewerComponent::setDoublePropertyValue";
    bv::PropertyGridItem* item = m_application.findPropertyGridItem(group, name);
    if (!item) {
        BV_LOG_AS(origin, bv::ERROR_LOG,
                  "Property not found { \"group\": \"" + group + "\", \"name\": \"" + name + "\" }");
        return;
    }
    // The grid holds inputs of several kinds under one base type. The cast gives null for one that
    // is not a double input, and the value is then dropped with a log entry instead of being
    // converted.
    auto* input = dynamic_cast<bv::PropertyInputDouble*>(item->getInput());
    if (!input) {
        BV_LOG_AS(origin, bv::ERROR_LOG, "PropertyInput cast failed");
        return;
    }
    input->setValue(value);
}

double ViewerComponent::getDoublePropertyValue(const std::string& group, const std::string& name)
{
    constexpr const char* origin = "ViewerComponent::getDoublePropertyValue";
    bv::PropertyGridItem* item = m_application.findPropertyGridItem(group, name);
    if (!item) {
        BV_LOG_AS(origin, bv::ERROR_LOG,
                  "Property not found { \"group\": \"" + group + "\", \"name\": \"" + name + "\" }");
        // 0 is also a valid property value, so a caller that gets it cannot know from the result
        // whether the property was missing, had another kind of input, or really holds 0.
        return 0;
    }
    auto* input = dynamic_cast<bv::PropertyInputDouble*>(item->getInput());
    if (!input) {
        BV_LOG_AS(origin, bv::ERROR_LOG, "PropertyInput cast failed");
        return 0;
    }
    return input->getValue();
}

// The central views.

void ViewerComponent::setCurveDimmed(const std::string& plotName, bv::UID entityID, bool dimmed, bool queued)
{
    // A queued change runs later from the event loop of this object's thread. The lambda therefore
    // copies the plot name, since the reference would be dangling by then, and naming `this` as
    // context drops the call if the component is destroyed first. The plot is looked up on
    // delivery, so one closed meanwhile only leaves a log entry.
    if (queued)
        QMetaObject::invokeMethod(
            this, [this, plotName, entityID, dimmed] { slotSetCurveDimmed(plotName, entityID, dimmed); },
            Qt::QueuedConnection);
    else
        slotSetCurveDimmed(plotName, entityID, dimmed);
}

void ViewerComponent::setCurveVisible(const std::string& plotName, bv::UID entityID, bool visible, bool queued)
{
    // A direct call overtakes queued ones. Hiding a curve with `queued` true and then showing it
    // with `queued` false first shows it and, once the event loop runs, leaves it hidden.
    if (queued)
        QMetaObject::invokeMethod(
            this, [this, plotName, entityID, visible] { slotSetCurveVisible(plotName, entityID, visible); },
            Qt::QueuedConnection);
    else
        slotSetCurveVisible(plotName, entityID, visible);
}

void ViewerComponent::slotSetCurveDimmed(std::string _plotName, bv::UID _entityID, bool _setDimmed)
{
    changeCurves(m_application, _plotName, _entityID, "ViewerComponent::slotSetCurveDimmed",
                 [_setDimmed](bv::PlotDataset& dataset) { dataset.setDimmed(_setDimmed, true); });
}

void ViewerComponent::slotSetCurveVisible(std::string _plotName, bv::UID _entityID, bool _setVisible)
{
    changeCurves(m_application, _plotName, _entityID, "ViewerComponent::slotSetCurveVisible",
                 [_setVisible](bv::PlotDataset& dataset) { dataset.setCurveIsVisibile(_setVisible, true); });
}

void ViewerComponent::closeView(const std::string& viewName, ViewType type)
{
    using Type = bv::WidgetViewBase::ViewType;
    constexpr const char* origin = "ViewerComponent::closeView";
    // Only four types have a routine that closes them; for the others nothing is closed and the
    // request is logged. Because of the default branch, compilers usually do not warn about an
    // enumerator without a case, so a newly added type ends up there until it gets its own.
    switch (type) {
    case Type::View1D: return m_application.closePlot(viewName);
    case Type::Text: return m_application.closeTextEditor(viewName);
    case Type::Table: return m_application.closeTable(viewName);
    case Type::Graphics: return m_application.closeGraphicsEditor(viewName);
    case Type::View3D:
    case Type::Version:
    case Type::GraphicsPicker:
    case Type::Properties:
    case Type::Navigation:
    case Type::Custom:
        BV_LOG_AS(origin, bv::ERROR_LOG,
                  "The view type (" + bv::WidgetViewBase::toString(type) +
                      ") is not supported for internal close "
                      "request");
        return;
    default: BV_LOG_AS(origin, bv::ERROR_LOG, "Unknown view type (" + bv::WidgetViewBase::toString(type) + ")");
    }
}

bool ViewerComponent::hasViewFocus(const std::string& viewName, ViewType type)
{
    const bv::WidgetView* view = bv::GlobalWidgetViewManager::instance().getCurrentlyFocusedView();
    // Name and type must both match: with the plot of an entity in focus, asking for a table of
    // the same name answers false. No focused view also answers false.
    return view && view->getViewData().getEntityName() == viewName && view->getViewData().getViewType() == type;
}

void ViewerComponent::addVisualizingEntityToView(bv::UID treeItem, const std::string& viewName, ViewType type)
{
    // A view that is not open is passed over without a log entry, here and in the two methods
    // below.
    if (bv::WidgetView* view = bv::GlobalWidgetViewManager::instance().findView(viewName, type))
        view->addVisualizingItem(treeItem);
}

void ViewerComponent::removeVisualizingEntityFromView(bv::UID treeItem, const std::string& viewName, ViewType type)
{
    if (bv::WidgetView* view = bv::GlobalWidgetViewManager::instance().findView(viewName, type))
        view->removeVisualizingItem(treeItem);
}

void ViewerComponent::clearVisualizingEntitesFromView(const std::string& viewName, ViewType type)
{
    if (bv::WidgetView* view = bv::GlobalWidgetViewManager::instance().findView(viewName, type))
        view->clearVisualizingItems();
}

bv::WidgetView* ViewerComponent::getCurrentView()
{
    return bv::GlobalWidgetViewManager::instance().getCurrentlyFocusedView();
}

bv::WidgetView* ViewerComponent::getLastFocusedCentralView()
{
    return bv::GlobalWidgetViewManager::instance().getLastFocusedCentralView();
}

bool ViewerComponent::getCurrentViewIsModified()
{
    const bv::WidgetView* view = getCurrentView();
    // Without a focused view there is nothing modified, so the answer is false.
    return view && view->getViewContentModified();
}

void ViewerComponent::setCurrentVisualizationTabFromEntityName(const std::string& entityName, ViewType type)
{
    m_application.setCurrentVisualizationTabFromEntityName(entityName, type);
}

void ViewerComponent::setCurrentVisualizationTabFromTitle(const std::string& title)
{
    m_application.setCurrentVisualizationTabFromTitle(title);
}

std::string ViewerComponent::getCurrentVisualizationTabTitle()
{
    // Uses the last focused central view rather than the current one, so the title stays available
    // while the focus is in a view outside the centre. It is empty when there has been no such
    // view.
    const bv::WidgetView* view = getLastFocusedCentralView();
    return view ? view->getViewData().getTitle() : std::string();
}

void ViewerComponent::requestSaveForCurrentVisualizationTab()
{
    constexpr const char* origin = "ViewerComponent::requestSaveForCurrentVisualizationTab";
    bv::WidgetView* view = getCurrentView();
    if (!view) {
        BV_LOG_AS(origin, bv::WARNING_LOG, "No view focused");
        return;
    }
    // The focus may be in a view outside the centre. The request is then refused and does not fall
    // back to the last focused central view, whose title getCurrentVisualizationTabTitle would
    // report.
    if (!view->getViewData().getViewFlags().has(bv::WidgetViewBase::ViewIsCentral)) {
        BV_LOG_AS(origin, bv::ERROR_LOG, "Non central view in focus");
        return;
    }
    switch (view->getViewData().getViewType()) {
    case bv::WidgetViewBase::ViewType::Text:
        // The type stored in the view data and the class of the view are separate facts, so the
        // cast is checked before the editor is used.
        if (auto* text = dynamic_cast<bv::TextEditorView*>(view))
            text->getTextEditor()->slotSaveRequested();
        else
            BV_LOG_AS(origin, bv::ERROR_LOG, "View cast failed");
        return;
    case bv::WidgetViewBase::ViewType::Table:
        if (auto* table = dynamic_cast<bv::TableView*>(view))
            table->getTable()->slotSaveRequested();
        else
            BV_LOG_AS(origin, bv::ERROR_LOG, "View cast failed");
        return;
    // Other central views, such as plots, have no save request here and are left without a log
    // entry.
    default: return;
    }
}
