#pragma once

#include "BVModelEntities/CartesianMeshes/EntityMeshCartesianData.h"
#include "BVModelEntities/Meshes/MeshWithData.h"

/// A mesh of orthogonal grid planes. Its settings take effect when the user updates it.
class BV_MODEL_ENTITIES_EXPORT EntityMeshCartesian : public MeshWithData<EntityMeshCartesianData> {
public:
    BV_ENTITY_CLASS(EntityMeshCartesian);
    explicit EntityMeshCartesian(bv::UID id = 0, EntityBase* parent = nullptr, EntityObserver* observer = nullptr,
                                 ModelState* modelState = nullptr);

    /// The folder offers the background material.
    void createProperties(const std::string& materialsFolder, bv::UID materialsFolderID);
    /// True when that changed anything. A rule whose properties are missing is passed over.
    bool updatePropertyVisibilities();
    bool updateFromProperties() override;

    /// Stores data that has been given an ID. It stays loaded.
    void releaseMeshData() { storeIdentifiedMeshData(); }

    void fillContextMenu(const bv::MenuRequestData* request, bv::MenuCfg& menu) override;

private:
    bool hasBackgroundProperties() const;
    bool updateBackgroundVisibility();
    bool updateFrequencyVisibility();
};
