#pragma once

#include "BVModelEntities/Meshes/MeshWithData.h"
#include "BVModelEntities/TetMeshes/EntityMeshTetData.h"

#include <array>

/// A tetrahedral mesh. Its items, at any depth below it, hold the tetrahedra; its data holds their nodes and faces.
class BV_MODEL_ENTITIES_EXPORT EntityMeshTet : public MeshWithData<EntityMeshTetData> {
public:
    BV_ENTITY_CLASS(EntityMeshTet);
    /// The choices of "Element order", from order 1 up.
    static constexpr std::array<const char*, 3> elementOrders = {"Low (1)", "Medium (2)", "High (3)"};

    explicit EntityMeshTet(bv::UID id = 0, EntityBase* parent = nullptr, EntityObserver* observer = nullptr,
                           ModelState* modelState = nullptr);

    /// The folder offers the material of the bounding sphere.
    void createProperties(const std::string& materialsFolder, bv::UID materialsFolderID);
    /// True when that changed anything.
    bool updatePropertyVisibilities();
    bool updateFromProperties() override;

    /// Stores data that has been given an ID, and frees its nodes and faces.
    void releaseMeshData();

    // These pass on to the data, and throw bv::ObjectNotFoundException when that cannot be found.
    EntityMeshTetFace* getFace(int faceID) { return requireMeshData().getFace(faceID); }
    EntityMeshTetFace* setFace(int faceID, std::unique_ptr<EntityMeshTetFace> face)
    {
        return requireMeshData().setFace(faceID, std::move(face));
    }
    void setNumberOfNodes(size_t count) { requireMeshData().setNumberOfNodes(count); }
    void setNodeCoordX(size_t index, double value) { requireMeshData().setNodeCoordX(index, value); }
    void setNodeCoordY(size_t index, double value) { requireMeshData().setNodeCoordY(index, value); }
    void setNodeCoordZ(size_t index, double value) { requireMeshData().setNodeCoordZ(index, value); }
    double getNodeCoordX(size_t index) { return requireMeshData().getNodeCoordX(index); }
    double getNodeCoordY(size_t index) { return requireMeshData().getNodeCoordY(index); }
    double getNodeCoordZ(size_t index) { return requireMeshData().getNodeCoordZ(index); }
    void getNodeCoords(size_t index, double coords[3]) { requireMeshData().getNodeCoords(index, coords); }

    void fillContextMenu(const bv::MenuRequestData* request, bv::MenuCfg& menu) override;

protected:
    void readSpecificDataFromDataBase(bv::bson::View document, EntityMap& entityMap) override;
};
