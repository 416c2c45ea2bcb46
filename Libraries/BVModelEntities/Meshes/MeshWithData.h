#pragma once

#include "BVModelEntities/Entity/DataEntityReference.h"
#include "BVModelEntities/Entity/StoredFields.h"
#include "BVModelEntities/Meshes/EntityMesh.h"
#include "BVSystem/Exceptions/Exception.h"

/// A mesh whose properties are the mesher's settings, and which refers by ID to the entity with the generated mesh.
///
/// The mesh owns that entity once it has made or read it, but stores it only when asked to. In a model, where the
/// entity is one of the mesh's children, that child is used.
template <class MeshData>
class BV_MODEL_ENTITIES_EXPORT MeshWithData : public EntityMesh {
public:
    using EntityMesh::EntityMesh;

    /// Whether the data matches the settings and shapes. Setting it does not mark the mesh modified.
    bool getMeshValid() const { return m_meshValid; }
    void setMeshValid(bool valid) { m_meshValid = valid; }

    bool hasMeshData() const { return m_data.isSet(); }
    bool hasMeshDataLoaded() const { return m_data.isLoaded(); }
    /// invalidUID until data has been stored.
    bv::UID getMeshDataStorageId() const { return m_dataID; }

    /// A new, empty entity without ID when the mesh has none. Null when the stored one cannot be found, as without a
    /// model state to tell its version.
    MeshData* getMeshData()
    {
        try {
            return &requireMeshData();
        } catch (const bv::ObjectNotFoundException&) {
            return nullptr;
        }
    }

    /// Stores loaded data and refers to it.
    void storeMeshData()
    {
        if (!m_data.isLoaded())
            return;
        m_data.store(*this);
        m_dataID = m_data.getID();
    }

    /// Both destroy loaded data and leave its documents alone. Only the first marks the mesh modified.
    void setMeshDataID(bv::UID id)
    {
        referTo(id);
        setModified();
    }
    void deleteMeshData() { referTo(bv::invalidUID); }

    entityType getEntityType() const override { return Topology; }
    bool considerForPropertyFilter() const override { return true; }
    bool considerChildrenForPropertyFilter() const override { return false; }

protected:
    /// Throws bv::ObjectNotFoundException where getMeshData gives null.
    MeshData& requireMeshData()
    {
        if (!m_data.isLoaded()) {
            for (EntityBase* child : getChildrenList()) {
                if (auto* data = child->getEntityID() == m_dataID ? dynamic_cast<MeshData*>(child) : nullptr)
                    return *data;
            }
        }
        return m_data.loadOrCreate(*this);
    }

    /// Stores loaded data that has been given an ID, and returns it; null for any other.
    MeshData* storeIdentifiedMeshData()
    {
        if (!m_data.isLoaded() || m_data.getID() == 0)
            return nullptr;
        storeMeshData();
        return m_data.getLoaded();
    }

    void describeFields(StoredFields& fields) override
    {
        fields.optional("MeshValid", m_meshValid).required("MeshData", m_dataID);
        if (fields.isReading())
            referTo(m_dataID);
    }

private:
    void referTo(bv::UID id)
    {
        m_dataID = id;
        m_data.refer(id, bv::invalidUID);
    }

    DataEntityReference<MeshData> m_data;
    bv::UID m_dataID = bv::invalidUID;
    bool m_meshValid = false;
};
