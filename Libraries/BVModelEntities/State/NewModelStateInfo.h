#pragma once

#include "BVCore/Types/UID.h"
#include "BVModelEntities/Export.h"

class EntityBase;

namespace bv {

/// The entities that a piece of work has stored, for the model service to take into one new version. The three lists
/// of each kind run in parallel. Add an entity after storing it, since its version is taken at once.
class BV_MODEL_ENTITIES_EXPORT NewModelStateInfo {
public:
    void addTopologyEntity(const EntityBase& entity, bool forceVisible = false);
    void addTopologyEntity(UID entityID, UID version, bool forceVisible = false);

    /// The first argument is the topology entity that owns the data.
    void addDataEntity(const EntityBase& owner, const EntityBase& dataEntity);
    void addDataEntity(const EntityBase& owner, UID dataEntityID, UID dataEntityVersion);
    void addDataEntity(UID ownerID, const EntityBase& dataEntity);
    void addDataEntity(UID ownerID, UID dataEntityID, UID dataEntityVersion);

    /// Moves the other's entries to the end of these lists.
    void splice(NewModelStateInfo&& other);

    const UIDList& getTopologyEntityIDs() const { return m_topologyIDs; }
    const UIDList& getTopologyEntityVersions() const { return m_topologyVersions; }
    const std::list<bool>& getTopologyForceVisible() const { return m_forceVisible; }
    const UIDList& getDataEntityIDs() const { return m_dataIDs; }
    const UIDList& getDataEntityVersions() const { return m_dataVersions; }
    const UIDList& getDataEntityParentIDs() const { return m_dataParentIDs; }

    bool hasTopologyEntities() const { return !m_topologyIDs.empty(); }
    bool hasDataEntities() const { return !m_dataIDs.empty(); }
    bool hasEntities() const { return hasTopologyEntities() || hasDataEntities(); }

private:
    UIDList m_topologyIDs;
    UIDList m_topologyVersions;
    std::list<bool> m_forceVisible;
    UIDList m_dataIDs;
    UIDList m_dataVersions;
    UIDList m_dataParentIDs;
};

} // namespace bv
