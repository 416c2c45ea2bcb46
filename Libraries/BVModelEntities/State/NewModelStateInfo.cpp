/*
 * Collects stored entities as entries spread over parallel lists, one triple for topology and one
 * for data. The overloads reduce an entity to its ID and storage version and end in the ones that
 * take plain IDs, which append to all three lists of their kind, so equal positions belong
 * together.
 */
#include "BVModelEntities/State/NewModelStateInfo.h"

#include "BVModelEntities/Entity/EntityBase.h"

namespace bv {

void NewModelStateInfo::addTopologyEntity(const EntityBase& entity, bool forceVisible)
{
    addTopologyEntity(entity.getEntityID(), entity.getEntityStorageVersion(), forceVisible);
}

void NewModelStateInfo::addTopologyEntity(UID entityID, UID version, bool forceVisible)
{
    m_topologyIDs.push_back(entityID);
    m_topologyVersions.push_back(version);
    m_forceVisible.push_back(forceVisible);
}

void NewModelStateInfo::addDataEntity(const EntityBase& owner, const EntityBase& dataEntity)
{
    addDataEntity(owner.getEntityID(), dataEntity);
}

void NewModelStateInfo::addDataEntity(const EntityBase& owner, UID dataEntityID, UID dataEntityVersion)
{
    addDataEntity(owner.getEntityID(), dataEntityID, dataEntityVersion);
}

void NewModelStateInfo::addDataEntity(UID ownerID, const EntityBase& dataEntity)
{
    addDataEntity(ownerID, dataEntity.getEntityID(), dataEntity.getEntityStorageVersion());
}

void NewModelStateInfo::addDataEntity(UID ownerID, UID dataEntityID, UID dataEntityVersion)
{
    // Nothing is checked for duplicates: an entity added twice gets two entries.
    m_dataIDs.push_back(dataEntityID);
    m_dataVersions.push_back(dataEntityVersion);
    m_dataParentIDs.push_back(ownerID);
}

void NewModelStateInfo::splice(NewModelStateInfo&& other)
{
    // Splicing a list into itself is undefined, so this case is left alone.
    if (&other == this)
        return;
    // Relinks the nodes without copying and leaves the other's lists empty.
    const auto append = [](auto& list, auto& tail) { list.splice(list.end(), tail); };
    append(m_topologyIDs, other.m_topologyIDs);
    append(m_topologyVersions, other.m_topologyVersions);
    append(m_forceVisible, other.m_forceVisible);
    append(m_dataIDs, other.m_dataIDs);
    append(m_dataVersions, other.m_dataVersions);
    append(m_dataParentIDs, other.m_dataParentIDs);
}

} // namespace bv
