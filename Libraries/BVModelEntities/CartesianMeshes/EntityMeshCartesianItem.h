#pragma once

#include "BVModelEntities/Meshes/MeshItem.h"

class EntityMeshCartesianData;

/// One body of a Cartesian mesh.
class BV_MODEL_ENTITIES_EXPORT EntityMeshCartesianItem : public MeshItem {
public:
    BV_ENTITY_CLASS(EntityMeshCartesianItem);
    using MeshItem::MeshItem;

    /// The mesh is not stored.
    EntityMeshCartesianData* getMesh() const { return m_mesh; }
    void setMesh(EntityMeshCartesianData* mesh) { m_mesh = mesh; }

    /// Kept in the read-only property "Material". Empty until it is set.
    std::string getMaterial() const;
    void setMaterial(const std::string& material);

    void addVisualizationItem(bool isHidden) override;

protected:
    void describeFields(StoredFields& fields) override;

private:
    EntityMeshCartesianData* m_mesh = nullptr;
};
