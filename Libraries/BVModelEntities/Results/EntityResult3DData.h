#pragma once

#include "BVModelEntities/Entity/DataEntityReference.h"
#include "BVModelEntities/Results/EntityResultBase.h"
#include "BVModelEntities/Vectors/EntityCompressedVector.h"

class EntityMeshCartesianData;

/// A vector field on a Cartesian mesh, with one compressed vector for each component. What needs a reference that is
/// not set throws std::invalid_argument.
class BV_MODEL_ENTITIES_EXPORT EntityResult3DData : public DataEntity, public EntityResultBase {
public:
    BV_ENTITY_CLASS(EntityResult3DData);
    using DataEntity::DataEntity;

    void SetVectorDataUIDs(bv::UID xID, bv::UID xVersion, bv::UID yID, bv::UID yVersion, bv::UID zID, bv::UID zVersion);
    /// Stores the three vectors and keeps them.
    void SetVectorData(std::unique_ptr<EntityCompressedVector> x, std::unique_ptr<EntityCompressedVector> y,
                       std::unique_ptr<EntityCompressedVector> z);
    void setMeshData(bv::UID id, bv::UID version);

    /// Fetches the components and the mesh in one request, for the getters that follow.
    void LoadAllData();

    /// Each call reads a mesh of its own, which does not depend on this entity.
    std::unique_ptr<EntityMeshCartesianData> GetMeshData() const;

    std::vector<double> GetXComponentData() { return getComponent(0); }
    std::vector<double> GetYComponentData() { return getComponent(1); }
    std::vector<double> GetZComponentData() { return getComponent(2); }

    /// The same, after which the vector is freed until it is needed again.
    std::vector<double> GetXComponentDataAndReleaseEntity() { return takeComponent(0); }
    std::vector<double> GetYComponentDataAndReleaseEntity() { return takeComponent(1); }
    std::vector<double> GetZComponentDataAndReleaseEntity() { return takeComponent(2); }

    /// Empty the vectors that are loaded, and leave the stored ones as they are.
    void clearData();
    void clearXComponentData() { clearComponent(0); }
    void clearYComponentData() { clearComponent(1); }
    void clearZComponentData() { clearComponent(2); }

    using DataEntity::storeToDataBase;
    void storeToDataBase() override;

protected:
    void describeFields(StoredFields& fields) override;

private:
    /// The mesh, then the components.
    EntityVersions getReferences() const;
    bool hasAllReferences() const;
    std::vector<double> getComponent(size_t axis);
    std::vector<double> takeComponent(size_t axis);
    void clearComponent(size_t axis);

    DataEntityReference<EntityCompressedVector> m_components[3];
    bv::UID m_meshID = bv::invalidUID;
    bv::UID m_meshVersion = bv::invalidUID;
};
