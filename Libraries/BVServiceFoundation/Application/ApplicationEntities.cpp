/*
 * Reacts to selection and property events from the model, prepares the one initial selection, and
 * records which entity versions were prefetched. The selection and the prefetched versions are
 * shared between threads under m_mutex. The lock is held just for the update itself and is
 * released before commands, hooks or the storage are called, so these may call back into the
 * application. The initial selection may be requested before or after the UI and the model
 * connect.
 */
#include "BVServiceFoundation/Application/ApplicationBase.h"

#include "BVCommunication/Actions/Model.h"
#include "BVCore/Json/Json.h"
#include "BVCore/Logging/Log.h"
#include "BVModelAPI/ModelServiceAPI.h"
#include "BVModelEntities/Storage/DataBase.h"
#include "BVServiceFoundation/Model/ModelComponent.h"
#include "BVServiceFoundation/Ui/InitialSelectionHelper.h"
#include "BVServiceFoundation/Ui/ModalCommandBase.h"
#include "BVServiceFoundation/Ui/UiComponent.h"

#include <algorithm>
#include <set>

namespace bv {

// The two model events are consumed and answered with an empty string. Any other action goes to
// processAction, whose reply is passed through.
std::string ApplicationBase::processActionWithModalCommands(const std::string& action, JsonDocument& document)
{
    if (action == actions::model::SelectionChanged) {
        handleSelectionChanged(document);
        return {};
    }
    if (action == actions::model::PropertyChanged) {
        handlePropertyChanged(document);
        return {};
    }
    BV_LOG_DETAILED("Action \"" + action + "\" does not have any handler nor is a modal command");
    return processAction(action, document);
}

void ApplicationBase::handleSelectionChanged(const JsonDocument& event)
{
    auto entities = json::get<std::list<EntityInformation>>(event, keys::model::EntityInfo);
    UIDList ids;
    for (const EntityInformation& entity : entities)
        ids.push_back(entity.getEntityID());
    {
        const std::lock_guard lock(m_mutex);
        // The entities are moved because nothing below needs them, while ids is copied, since the
        // commands still read it after the lock is gone. The IDs must therefore be collected
        // before this move.
        m_selectedEntityInfos = std::move(entities);
        m_selectedEntities = ids;
    }

    // A command may end itself, or another one, when it sees the selection.
    for (ModalCommandBase* command : std::list(m_modalCommands)) {
        // The loop walks a copy, so removals from m_modalCommands cannot break it, and the live
        // list decides who is still called. With commands A, B and C, if A ends C, the copy still
        // holds C, but the count is 0 and the pointer is never followed.
        if (std::ranges::count(m_modalCommands, command) != 0)
            command->modelSelectionChanged(ids);
    }
    // The control state goes out last, after the commands and this hook have had their turn.
    modelSelectionChanged();
    if (components::UiComponent* ui = getUiComponent())
        ui->sendUpdatedControlState();
}

void ApplicationBase::handlePropertyChanged(JsonDocument& event)
{
    auto changed = json::get<std::list<EntityInformation>>(event, keys::model::EntityInfo);
    const auto ids = json::get<std::set<UID>>(event, keys::model::IDList);
    {
        const std::lock_guard lock(m_mutex);
        // Old entries are removed before the new ones are appended, so a changed entity does not
        // appear twice. With infos for 1, 2, 3 and a change to 2, the removal leaves 1, 3 and the
        // splice gives 1, 3, 2. The order can thus change.
        m_selectedEntityInfos.remove_if(
            [&](const EntityInformation& entity) { return ids.contains(entity.getEntityID()); });
        m_selectedEntityInfos.splice(m_selectedEntityInfos.end(), changed);
    }
    propertyChanged(event);
}

void ApplicationBase::initiallySelectEntity(const std::string& entityName)
{
    if (InitialSelectionHelper* helper = createInitialSelection(entityName)) {
        helper->setMode(InitialSelectionHelper::Mode::SelectEntity);
        helper->runIfReady();
    }
}

void ApplicationBase::initiallySelectFirstChildEntityOf(const std::string& entityName)
{
    if (InitialSelectionHelper* helper = createInitialSelection(entityName)) {
        helper->setMode(InitialSelectionHelper::Mode::SelectFirstChildEntity);
        helper->runIfReady();
    }
}

// Returns null if a helper already exists, so the first request wins. The mode is still open on
// return, which is why the callers set it before they call runIfReady. Services that connect later
// add their URL in connectUi and connectModel.
InitialSelectionHelper* ApplicationBase::createInitialSelection(const std::string& entityName)
{
    if (m_initialSelection) {
        BV_LOG_WARNING("Initial selection helper is already initialized...");
        return nullptr;
    }
    m_initialSelection = std::make_unique<InitialSelectionHelper>();
    m_initialSelection->setEntityName(entityName);
    if (isModelConnected())
        m_initialSelection->setModelUrl(getModelComponent()->getServiceURL());
    if (isUiConnected())
        m_initialSelection->setUiUrl(getUiComponent()->getServiceURL());
    return m_initialSelection.get();
}

void ApplicationBase::prefetchDocumentsFromStorage(const std::list<EntityInformation>& entities)
{
    EntityVersions versions;
    {
        const std::lock_guard lock(m_mutex);
        for (const EntityInformation& entity : entities) {
            // An entity without a valid ID or version is neither recorded nor fetched.
            if (entity.getEntityID() == invalidUID || entity.getEntityVersion() == invalidUID)
                continue;
            // A later prefetch replaces the recorded version: after version 3 and then 5 of the
            // same entity, getPrefetchedEntityVersion returns 5.
            m_prefetchedVersions[entity.getEntityID()] = entity.getEntityVersion();
            versions.emplace_back(entity.getEntityID(), entity.getEntityVersion());
        }
    }
    DataBase::instance().prefetchDocumentsFromStorage(versions);
}

void ApplicationBase::prefetchDocumentsFromStorage(const UIDList& entityIDs)
{
    std::list<EntityInformation> entities;
    // The current versions come from the model service, so this overload costs a request before
    // the prefetch starts.
    ModelServiceAPI::getEntityInformation(entityIDs, entities);
    prefetchDocumentsFromStorage(entities);
}

// A version is recorded before the storage is asked for it, so a hit means that the prefetch was
// requested, not that the data has arrived. Without an entry the result is invalidUID.
UID ApplicationBase::getPrefetchedEntityVersion(UID entityID) const
{
    const std::lock_guard lock(m_mutex);
    const auto entry = m_prefetchedVersions.find(entityID);
    return entry == m_prefetchedVersions.end() ? invalidUID : entry->second;
}

} // namespace bv
