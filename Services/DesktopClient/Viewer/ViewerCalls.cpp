/*
 * Passes the application's calls on to the viewer and brings selection changes back to the
 * session. Many methods run their call through guarded, giving it a name, a failure text and,
 * where something is returned, a substitute such as 0 or nullptr; others call ViewerAPI directly,
 * so an exception there reaches the caller. State kept here includes the IDs of the created
 * viewers, to which property and settings changes are sent, and a lock counter with a pending
 * flag, which holds selection handling back.
 */
#include "BVViewer/Api/ViewerAPI.h"
#include "BVWidgets/Base/SelectionData.h"
#include "DesktopClient/Application/AppBase.h"
#include "DesktopClient/Application/SessionInterface.h"
#include "DesktopClient/Navigation/NavigationSelectionManager.h"
#include "DesktopClient/Viewer/ViewerComponent.h"

#include <QGuiApplication>
#include <QMetaObject>
#include <QThread>

// AppBase::createModel returns this ID unchanged, so a 0 from here reaches its caller as well.
bv::UID ViewerComponent::createModel()
{
    return guarded<bv::UID>("ViewerComponent::createModel", "Failed to create model.", 0,
                            [] { return ViewerAPI::createModel(); });
}

void ViewerComponent::setDataModel(bv::UID modelID, bv::UID dataModelID)
{
    guarded("ViewerComponent::setDataModel", "Failed to set data model.",
            [&] { ViewerAPI::setDataModel(modelID, dataModelID); });
}

// Each colour comes as red, green and blue. AppBase::createView passes 255, 255, 255 for the
// background and 0, 0, 0 for the foreground, which is black on white.
bv::UID ViewerComponent::createViewer(bv::UID modelID, double scaleWidth, double scaleHeight, int backgroundRed,
                                      int backgroundGreen, int backgroundBlue, int foregroundRed, int foregroundGreen,
                                      int foregroundBlue, QWidget* parent)
{
    return guarded<bv::UID>("ViewerComponent::createViewer", "Failed to create viewer.", 0, [&] {
        const bv::UID viewer =
            ViewerAPI::createViewer(modelID, scaleWidth, scaleHeight, backgroundRed, backgroundGreen, backgroundBlue,
                                    foregroundRed, foregroundGreen, foregroundBlue, parent);
        // Reached only when the viewer was created without an exception, so a creation that throws
        // leaves no entry. propertyGridValuesChanged and settingsItemChanged go through this list
        // in the order of creation.
        m_viewerIDs.push_back(viewer);
        return viewer;
    });
}

bv::WidgetView* ViewerComponent::getViewerWidget(bv::UID viewerID)
{
    // A caller has to test for nullptr, as AppBase::createView does before it uses the widget.
    return guarded<bv::WidgetView*>("ViewerComponent::getViewerWidget", "Failed to get viewer widget.", nullptr,
                                    [&] { return ViewerAPI::getViewerWidget(viewerID); });
}

void ViewerComponent::activateModel(bv::UID modelID)
{
    guarded("ViewerComponent::activateModel", "Failed to activate model.", [&] { ViewerAPI::activateModel(modelID); });
}

void ViewerComponent::deactivateCurrentlyActiveModel()
{
    ViewerAPI::deactivateCurrentlyActiveModel();
}

void ViewerComponent::deleteModel(bv::UID modelID)
{
    guarded("ViewerComponent::deleteModel", "Failed to delete model.", [&] { ViewerAPI::deleteModel(modelID); });
}

// The data model and the viewer model have separate IDs: AppBase::createModel ties data model 1 to
// whatever ID the viewer gave its own model. A 0 is read by handleSelectionChanged as no active
// data model.
bv::UID ViewerComponent::getActiveDataModel()
{
    return guarded<bv::UID>("ViewerComponent::getActiveDataModel", "Failed to get active data model.", 0,
                            [] { return ViewerAPI::getActiveDataModel(); });
}

bv::UID ViewerComponent::getActiveViewerModel()
{
    return guarded<bv::UID>("ViewerComponent::getActiveViewerModel", "Failed to get active viewer model.", 0,
                            [] { return ViewerAPI::getActiveViewerModel(); });
}

void ViewerComponent::clearSelection(bv::UID modelID)
{
    guarded("ViewerComponent::clearSelection", "Failed to clear selection.",
            [&] { ViewerAPI::clearSelection(modelID); });
}

void ViewerComponent::refreshSelection(bv::UID modelID)
{
    // Only the viewer is asked to refresh; the session is not told from here. The overload without
    // a parameter runs the whole selection handling instead.
    guarded("ViewerComponent::refreshSelection", "Failed to refresh selection.",
            [&] { ViewerAPI::refreshSelection(modelID); });
}

void ViewerComponent::refreshAllViews(bv::UID modelID)
{
    guarded("ViewerComponent::refreshAllViews", "Failed to refresh all views.",
            [&] { ViewerAPI::refreshAllViews(modelID); });
}

void ViewerComponent::resetAllViews3D(bv::UID modelID)
{
    guarded("ViewerComponent::resetAllViews3D", "Failed to reset all 3D views.",
            [&] { ViewerAPI::resetAllViews3D(modelID); });
}

void ViewerComponent::freeze3DView(bv::UID modelID, bool freeze)
{
    guarded("ViewerComponent::freeze3DView", "Failed to freeze 3D view.",
            [&] { ViewerAPI::freeze3DView(modelID, freeze); });
}

void ViewerComponent::selectObject(bv::UID modelID, bv::UID entityID)
{
    guarded("ViewerComponent::selectObject", "Failed to select object.",
            [&] { ViewerAPI::selectObject(modelID, entityID); });
}

void ViewerComponent::selectObject(bv::UID modelID, const std::string& entityName)
{
    // Unlike the overload that takes an entity ID, this one lets exceptions through to the caller.
    ViewerAPI::selectObject(modelID, entityName);
}

void ViewerComponent::selectObjects(bv::UID modelID, const std::list<bv::UID>& entityIDs)
{
    guarded("ViewerComponent::selectObjects", "Failed to select objects.",
            [&] { ViewerAPI::selectObjects(modelID, entityIDs); });
}

void ViewerComponent::removeShapes(bv::UID modelID, std::list<bv::UID> entityIDs)
{
    // The lambda captures the parameters by reference, so it has to run before this method
    // returns; a call put off until later would need copies, as in prefetchDocumentsFromStorage.
    guarded("ViewerComponent::removeShapes", "Failed to remove shapes.",
            [&] { ViewerAPI::removeShapes(modelID, entityIDs); });
}

void ViewerComponent::setShapeVisibility(bv::UID modelID, std::list<bv::UID> visible, std::list<bv::UID> hidden)
{
    guarded("ViewerComponent::setShapeVisibility", "Failed to set shape visibility.",
            [&] { ViewerAPI::setShapeVisibility(modelID, visible, hidden); });
}

void ViewerComponent::hideAllOtherEntities(bv::UID modelID, std::list<bv::UID> entityIDs)
{
    guarded("ViewerComponent::hideAllOtherEntities", "Failed to hide entities.",
            [&] { ViewerAPI::hideEntities(modelID, entityIDs); });
}

void ViewerComponent::hideBranch(bv::UID modelID, const std::string& branchName)
{
    guarded("ViewerComponent::hideBranch", "Failed to hide branch.",
            [&] { ViewerAPI::hideBranch(modelID, branchName); });
}

void ViewerComponent::updateObjectColor(bv::UID modelID, bv::UID entityID, const bv::viewer::GeometryLook& look)
{
    guarded("ViewerComponent::updateObjectColor", "Failed to update object color.",
            [&] { ViewerAPI::updateObjectColor(modelID, entityID, look); });
}

void ViewerComponent::updateMeshColor(bv::UID modelID, bv::UID entityID, const bv::viewer::Rgb& color)
{
    guarded("ViewerComponent::updateMeshColor", "Failed to update mesh color.",
            [&] { ViewerAPI::updateMeshColor(modelID, entityID, color); });
}

void ViewerComponent::updateObjectFacetsFromDataBase(bv::UID modelID, bv::UID entityID,
                                                     bv::viewer::StoredDocument facets)
{
    guarded("ViewerComponent::updateObjectFacetsFromDataBase", "Failed to update objects facets from data base.",
            [&] { ViewerAPI::updateObjectFacetsFromDataBase(modelID, entityID, facets); });
}

void ViewerComponent::showBranch(bv::UID modelID, const std::string& branchName)
{
    guarded("ViewerComponent::showBranch", "Failed to show branch.",
            [&] { ViewerAPI::showBranch(modelID, branchName); });
}

void ViewerComponent::setTreeStateRecording(bv::UID modelID, bool on)
{
    guarded("ViewerComponent::setTreeStateRecording", "Failed to set tree state recording flag.",
            [&] { ViewerAPI::setTreeStateRecording(modelID, on); });
}

void ViewerComponent::enterEntitySelectionMode(bv::UID modelID, uint16_t replyTo, const std::string& selectionType,
                                               bool allowMultiple, const std::string& filter, const std::string& action,
                                               const std::string& message, const std::list<std::string>& optionNames,
                                               const std::list<std::string>& optionValues)
{
    guarded("ViewerComponent::enterEntitySelectionMode", "Failed to enter entity selection mode.", [&] {
        ViewerAPI::enterEntitySelectionMode(modelID, replyTo, selectionType, allowMultiple, filter, action, message,
                                            optionNames, optionValues);
    });
}

// Sets a state and returns nothing, despite the question in its name. A report on a model that is
// not active is ignored: with data model 1 and viewer model 3 active, 1 and 3 are accepted and 2
// has no effect.
void ViewerComponent::isModified(bv::UID modelID, bool modified)
{
    guarded("ViewerComponent::isModified", "Failed to get is modified flag.", [&] {
        // The services name the viewer model they were given, which is the data model's ID only for the first
        // project of a run; either names the active model.
        if (modelID == ViewerAPI::getActiveDataModel() || modelID == ViewerAPI::getActiveViewerModel())
            m_application.setProjectModifiedState(modified);
    });
}

// The IDs come back through the caller's list, so there is no substitute value to pass to guarded.
void ViewerComponent::getSelectedModelEntityIDs(std::list<bv::UID>& ids)
{
    guarded("ViewerComponent::getSelectedModelEntityIDs", "Failed to get selected model entity IDs.",
            [&] { ViewerAPI::getSelectedModelEntityIDs(ids); });
}

void ViewerComponent::getSelectedVisibleModelEntityIDs(std::list<bv::UID>& ids)
{
    guarded("ViewerComponent::getSelectedVisibleModelEntityIDs", "Failed to get selected visible model entity IDs.",
            [&] { ViewerAPI::getSelectedVisibleModelEntityIDs(ids); });
}

// Catches failures itself, because it may run on a worker thread and the message then has to
// travel to the thread this object lives in.
void ViewerComponent::prefetchDocumentsFromStorage(const std::string& projectName,
                                                   const std::list<std::pair<bv::UID, bv::UID>>& documents)
{
    try {
        ViewerAPI::prefetchDocumentsFromStorage(projectName, documents);
    } catch (const std::exception& error) {
        // The text is copied because error no longer exists when the queued call runs; for the
        // same reason the lambda captures details by value.
        const QString details = QString::fromStdString(error.what());
        // A worker does not show the prompt itself, nor wait for it.
        if (QThread::currentThread() != thread())
            QMetaObject::invokeMethod(
                this,
                [this, details] { showFailure("Failed to prefetch documents from storage.", details.toStdString()); },
                Qt::QueuedConnection);
        else
            showFailure("Failed to prefetch documents from storage.", error.what());
    }
}

void ViewerComponent::setDataBaseConnectionInformation(const std::string& url, const std::string& userName,
                                                       const std::string& password)
{
    guarded("ViewerComponent::setDataBaseConnectionInformation", "Failed to set data base connection.",
            [&] { ViewerAPI::setDataBaseConnection(url, userName, password); });
}

void ViewerComponent::setFontPath(const QString& path)
{
    // toStdString encodes the path as UTF-8, so that is the form in which the viewer gets it.
    guarded("ViewerComponent::setFontPath", "Failed to set font path.",
            [&] { ViewerAPI::setFontPath(path.toStdString()); });
}

void ViewerComponent::getDebugInformation(bv::JsonValue& object, bv::JsonAllocator& allocator)
{
    ViewerAPI::getDebugInformation(object, allocator);
}

void ViewerComponent::shortcutActivated(const std::string& keySequence)
{
    ViewerAPI::shortcutActivated(keySequence);
}

void ViewerComponent::viewDataModifiedChanged(const std::string& entityName, ViewType type, bool modified)
{
    ViewerAPI::viewDataModifiedChanged(entityName, type, modified);
}

void ViewerComponent::viewerTabChanged(const bv::WidgetViewBase& view)
{
    ViewerAPI::viewerTabChanged(view);
}

// The selection.

bv::SelectionData ViewerComponent::currentNavigationSelection() const
{
    // Reads what is selected at the moment of the call, for runs that no user event has started.
    // The origin Custom tells them apart from those that AppBase starts with User. The keyboard
    // modifiers are those of this moment too.
    bv::SelectionData selection;
    selection.setSelectionOrigin(bv::SelectionOrigin::Custom);
    selection.setSelectedTreeItems(
        m_application.getNavigationSelectionManager().getCurrentSelection().getSelectedNavigationItems());
    selection.setKeyboardModifiers(QGuiApplication::keyboardModifiers());
    return selection;
}

bv::SelectionHandlingResult ViewerComponent::handleSelectionChanged(const bv::SelectionData& selection)
{
    // While a lock is held, the selection passed in is not kept, only the fact that there was one,
    // and the caller gets an empty result. The last unlock reads the selection anew.
    if (m_selectionLockCount > 0) {
        m_selectionPending = true;
        return bv::SelectionHandlingResult();
    }
    std::list<bv::UID> selected;
    std::list<bv::UID> selectedVisible;
    // The viewer fills both lists from the tree items, so this call has to come before the session
    // is told.
    const bv::SelectionHandlingResult result = ViewerAPI::setSelectedTreeItems(selection, selected, selectedVisible);
    const bv::UID dataModel = ViewerAPI::getActiveDataModel();
    // Without an active data model there is no ID under which the session could be told of the
    // entities. The viewer has taken over the selection all the same, and its result is still
    // returned.
    if (dataModel != 0)
        if (SessionInterface* session = m_application.getSession())
            session->modelSelectionChanged(dataModel, selected, selectedVisible);
    return result;
}

// Locks may nest, and only the last unlock acts. With lock, lock, three changes, unlock, unlock
// the counter goes 1, 2, 1, 0, and the three changes are handled together once it reaches 0. Each
// lock needs its own unlock, or selections stay held back.
void ViewerComponent::lockSelectionHandling(bool lock)
{
    if (lock) {
        // Only the outermost lock resets the flag; an inner one would otherwise forget a change
        // that came in under the outer lock.
        if (m_selectionLockCount == 0)
            m_selectionPending = false;
        ++m_selectionLockCount;
        return;
    }
    // A surplus unlock is ignored, so the counter is not taken below 0 and a later lock still
    // counts from there.
    if (m_selectionLockCount == 0)
        return;
    --m_selectionLockCount;
    // The counter is already 0 here, so handleSelectionChanged does its work instead of marking
    // the change as pending again.
    if (m_selectionLockCount == 0 && m_selectionPending)
        handleSelectionChanged(currentNavigationSelection());
}

void ViewerComponent::refreshSelection()
{
    // The lock applies here as well: while one is held, the refresh is only noted and takes place
    // at the last unlock.
    handleSelectionChanged(currentNavigationSelection());
}

bool ViewerComponent::propertyGridValuesChanged(std::list<const bv::Property*> properties)
{
    // The first viewer that returns true ends the search, and those after it are not asked. False
    // means that none of them did, which includes the case that no viewer has been created.
    for (bv::UID viewer : m_viewerIDs)
        if (ViewerAPI::propertyGridValuesChanged(viewer, properties))
            return true;
    return false;
}

void ViewerComponent::settingsItemChanged(const bv::Property* property)
{
    // Unlike a property grid change, a settings change goes to every viewer in the list, as no
    // result is looked at.
    for (bv::UID viewer : m_viewerIDs)
        ViewerAPI::settingsItemChanged(viewer, property);
}
