// ModelState: the table of entities and its unsaved changes.

#include "BVModelEntities/State/ModelState.h"

#include "BVCore/Logging/Log.h"
#include "BVDataStorage/Identifiers/UniqueUIDGenerator.h"
#include "BVModelEntities/Entity/EntityBase.h"

ModelState::ModelState(unsigned int sessionID, unsigned int serviceID) : m_readOnly(false)
{
    // The generator is shared by the whole process. A state that finds one already set uses it,
    // and its own two IDs then have no effect.
    if (!EntityBase::getUidGenerator()) {
        // Entities may outlive this state, so the generator stays until the process ends.
        static auto& generators = *new std::list<bv::UniqueUIDGenerator>;
        // EntityBase gets a bare pointer, which stays valid because a std::list does not move its
        // elements when it grows.
        EntityBase::setUidGenerator(&generators.emplace_back(sessionID, serviceID));
    }
}

bv::UID ModelState::createEntityUID()
{
    if (!m_readOnly)
        return EntityBase::createEntityUID();
    BV_LOG_ERROR("Cannot create entity UID in read-only model state");
    return bv::invalidUID;
}

void ModelState::addNewEntity(bv::UID entityID, bv::UID parentEntityID, bv::UID version, tEntityType type)
{
    if (m_table.entities.contains(entityID)) {
        BV_LOG_WARNING("Entity already exists in model state while adding new entity { \"EntityID\": " << entityID
                                                                                                       << " }");
    }
    // The warning does not stop the call: a record that is already there is replaced.
    setRecord(entityID, {version, parentEntityID, type});
}

void ModelState::modifyEntity(bv::UID entityID, bv::UID parentEntityID, bv::UID version, tEntityType type)
{
    if (m_table.entities.contains(entityID))
        setRecord(entityID, {version, parentEntityID, type});
    else
        BV_LOG_WARNING("Entity not found in model state while modifying entity { \"EntityID\": " << entityID << " }");
}

void ModelState::storeEntity(bv::UID entityID, bv::UID parentEntityID, bv::UID version, tEntityType type)
{
    setRecord(entityID, {version, parentEntityID, type});
}

void ModelState::modifyEntityParent(bv::UID entityID, bv::UID parentEntityID)
{
    // An unknown ID is ignored without a log entry, unlike in modifyEntityVersion.
    if (const auto found = m_table.entities.find(entityID); found != m_table.entities.end())
        setRecord(entityID, {found->second.getEntityVersion(), parentEntityID, found->second.getEntityType()});
}

void ModelState::modifyEntityVersion(bv::UID entityID, bv::UID version)
{
    const auto found = m_table.entities.find(entityID);
    if (found == m_table.entities.end()) {
        BV_LOG_WARNING("Entity not found in model state while modifying entity version { \"EntityID\": " << entityID
                                                                                                         << " }");
        return;
    }
    setRecord(entityID, {version, found->second.getParentEntityID(), found->second.getEntityType()});
}

void ModelState::modifyEntityVersion(const EntityBase& entity)
{
    modifyEntityVersion(entity.getEntityID(), entity.getEntityStorageVersion());
}

// The methods that add, store or modify an entity all end here, so that the entities, the children
// lists and the unsaved changes stay in step. The ID is entered as changed and is no longer listed
// as removed; removeEntity does the reverse.
void ModelState::setRecord(bv::UID entityID, const ModelStateEntity& record)
{
    const auto [entry, isNew] = m_table.entities.try_emplace(entityID, record);
    // For a new ID, try_emplace has already stored the record, so the exchange returns the same
    // parent and nothing is unlinked; isNew then gets the ID into the parent's list. When a known
    // ID moves from parent 2 to parent 7, formerParent is 2, and the ID leaves that list and joins
    // the one of 7. With an unchanged parent neither list is touched, which avoids a duplicate.
    const bv::UID formerParent = std::exchange(entry->second, record).getParentEntityID();
    if (formerParent != record.getParentEntityID())
        removeEntityFromParent(entityID, formerParent);
    if (isNew || formerParent != record.getParentEntityID())
        addEntityToParent(entityID, record.getParentEntityID());

    m_table.addedOrModifiedEntities[entityID] = record;
    m_table.removedEntities.erase(entityID);
    m_table.stateModified = true;
}

void ModelState::removeEntity(bv::UID entityID, bool considerChildren)
{
    // Taking the record out before the children are visited also ends the recursion when parents
    // form a cycle: an ID met again is no longer in the table.
    const auto removed = m_table.entities.extract(entityID);
    if (!removed)
        return;
    m_table.removedEntities[entityID] = removed.mapped();
    m_table.addedOrModifiedEntities.erase(entityID);
    m_table.stateModified = true;
    if (!considerChildren)
        return;

    // The list is taken out of the map first, so that no recursive call can alter it while it is
    // being walked.
    if (const auto children = m_table.entityChildrenList.extract(entityID)) {
        for (const bv::UID childID : children.mapped()) {
            const auto child = m_table.entities.find(childID);
            // The name may be stale: an entity that was removed and then added under another
            // parent is still listed here, and must not go with its former parent. An ID that is
            // listed twice has left the table by the second time.
            if (child != m_table.entities.end() && child->second.getParentEntityID() == entityID)
                removeEntity(childID, true);
        }
    }
}

void ModelState::addEntityToParent(bv::UID entityID, bv::UID parentEntityID)
{
    m_table.entityChildrenList[parentEntityID].push_back(entityID);
}

void ModelState::removeEntityFromParent(bv::UID entityID, bv::UID parentEntityID)
{
    if (const auto found = m_table.entityChildrenList.find(parentEntityID); found != m_table.entityChildrenList.end())
        found->second.remove(entityID);
}

// Rebuilds the lists from the records alone, which drops stale names. Each list comes out in
// ascending order of ID, whereas later additions go to the end.
void ModelState::buildChildrenInformation()
{
    m_table.entityChildrenList.clear();
    for (const auto& [id, record] : m_table.entities)
        addEntityToParent(id, record.getParentEntityID());
}

bv::UID ModelState::getCurrentEntityVersion(bv::UID entityID) const
{
    const auto found = m_table.entities.find(entityID);
    return found == m_table.entities.end() ? bv::invalidUID : found->second.getEntityVersion();
}

bv::UID ModelState::getCurrentEntityParent(bv::UID entityID) const
{
    if (const auto found = m_table.entities.find(entityID); found != m_table.entities.end())
        return found->second.getParentEntityID();
    BV_LOG_ERROR("Entity not found in model state while getting parent entity id { \"EntityID\": " << entityID << " }");
    return bv::invalidUID;
}

void ModelState::getListOfTopologyEntities(std::list<std::pair<bv::UID, ModelStateEntity>>& entities) const
{
    for (const auto& [id, record] : m_table.entities) {
        if (record.getEntityType() == ModelStateEntity::TOPOLOGY)
            entities.emplace_back(id, record);
    }
}

void ModelState::getListOfTopologyEntities(bv::UIDList& entityIDs) const
{
    for (const auto& [id, record] : m_table.entities) {
        if (record.getEntityType() == ModelStateEntity::TOPOLOGY)
            entityIDs.push_back(id);
    }
}

void ModelState::reset()
{
    m_table = {};
    m_versionGraph.clear();
    m_unfinishedVersion.clear();
    m_unfinishedDocuments.clear();
    m_unreadableVersions.clear();
    m_customInitialVersion = {};
}

// The order fixes the indexes of Entries: the destructor takes the first entry for the one from
// the table's entities.
std::array<ModelState::Records*, 3> ModelState::Trial::getLists() const
{
    return {&m_state.m_table.entities, &m_state.m_table.addedOrModifiedEntities, &m_state.m_table.removedEntities};
}

void ModelState::Trial::storeEntity(bv::UID entityID, const ModelStateEntity& record)
{
    Entries entries;
    // The snapshot has to precede setRecord, which can change all three lists. An empty entry
    // means that the list did not hold the ID.
    for (size_t list = 0; list < entries.size(); ++list) {
        if (const auto found = getLists()[list]->find(entityID); found != getLists()[list]->end())
            entries[list] = found->second;
    }
    // Keeps the first snapshot of an ID. When the same ID is stored again, the lists already hold
    // the trial's own record, and that snapshot is dropped.
    m_formerEntries.try_emplace(entityID, entries);
    m_state.setRecord(entityID, record);
}

ModelState::Trial::~Trial()
{
    // After keep() the map is empty, so nothing is undone and stateModified stays as the trial
    // left it.
    for (const auto& [id, entries] : m_formerEntries) {
        // This also files it under its former parent again.
        if (entries.front())
            m_state.setRecord(id, *entries.front());
        // Must follow setRecord, which has just entered the ID as changed, dropped it from the
        // removed ones and set stateModified. An ID that was new in the trial is erased from all
        // three lists; a children list may still name it, which removeEntity tolerates.
        for (size_t list = 0; list < entries.size(); ++list) {
            if (entries[list])
                (*getLists()[list])[id] = *entries[list];
            else
                getLists()[list]->erase(id);
        }
        m_state.m_table.stateModified = m_wasModified;
    }
}
