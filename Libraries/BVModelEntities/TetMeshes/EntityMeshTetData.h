#pragma once

#include "BVModelEntities/Entity/EntityContainer.h"
#include "BVModelEntities/Meshes/MeshFaceList.h"
#include "BVModelEntities/Meshes/MeshNodeTable.h"
#include "BVModelEntities/TetMeshes/EntityMeshTetFace.h"
#include "BVModelEntities/TetMeshes/EntityMeshTetInfo.h"

class BV_MODEL_ENTITIES_EXPORT EntityMeshTetNodes : public MeshNodeTable {
public:
    BV_ENTITY_CLASS(EntityMeshTetNodes);
    using MeshNodeTable::MeshNodeTable;
};

/// The faces of a tetrahedral mesh, by the tags of the mesher's surfaces.
class BV_MODEL_ENTITIES_EXPORT EntityMeshTetFaceData : public MeshFaceList<EntityMeshTetFace> {
public:
    BV_ENTITY_CLASS(EntityMeshTetFaceData);
    using MeshFaceList::MeshFaceList;

    void addMeshFaceStorageIds(EntityMeshTetInfo* info) const;
};

/// The nodes and faces that all items of a tetrahedral mesh share, and the folder of those items in the project tree.
///
/// Nodes and faces are made or read on first use. Their accessors throw bv::ObjectNotFoundException when they are
/// stored but cannot be found.
class BV_MODEL_ENTITIES_EXPORT EntityMeshTetData : public EntityContainer {
public:
    /// The Boolean property, which the mesher creates, that shows the edges of the tetrahedra.
    static constexpr char showVolumeMeshProperty[] = "Show volume mesh";

    BV_ENTITY_CLASS(EntityMeshTetData);
    using EntityContainer::EntityContainer;

    EntityMeshTetNodes& loadMeshNodes() { return m_nodes.loadOrCreate(*this); }
    EntityMeshTetFaceData& loadMeshFaces() { return m_faces.loadOrCreate(*this); }

    /// Null unless they are loaded.
    EntityMeshTetNodes* getMeshNodes() const { return m_nodes.getLoaded(); }
    EntityMeshTetFaceData* getMeshFaces() const { return m_faces.getLoaded(); }

    void setNumberOfNodes(size_t count) { loadMeshNodes().setNumberOfNodes(count); }
    void setNodeCoordX(size_t index, double value) { loadMeshNodes().setNodeCoordX(index, value); }
    void setNodeCoordY(size_t index, double value) { loadMeshNodes().setNodeCoordY(index, value); }
    void setNodeCoordZ(size_t index, double value) { loadMeshNodes().setNodeCoordZ(index, value); }
    double getNodeCoordX(size_t index) { return loadMeshNodes().getNodeCoordX(index); }
    double getNodeCoordY(size_t index) { return loadMeshNodes().getNodeCoordY(index); }
    double getNodeCoordZ(size_t index) { return loadMeshNodes().getNodeCoordZ(index); }
    void getNodeCoords(size_t index, double coords[3]) { loadMeshNodes().getNodeCoords(index, coords); }

    EntityMeshTetFace* getFace(int faceID) { return loadMeshFaces().getFace(faceID); }
    EntityMeshTetFace* setFace(int faceID, std::unique_ptr<EntityMeshTetFace> face)
    {
        return loadMeshFaces().setFace(faceID, std::move(face));
    }

    bv::UID getMeshNodesStorageId() const { return m_nodes.getID(); }
    bv::UID getMeshFacesStorageId() const { return m_faces.getID(); }

    /// The EntityBinaryData with the whole mesh as a gmsh file, or invalidUID.
    bv::UID getGmshDataStorageId() const { return m_gmshDataID; }
    void setGmshDataStorageId(bv::UID id) { m_gmshDataID = id; }

    void storeMeshNodes() { m_nodes.store(*this); }
    void storeMeshFaces() { m_faces.store(*this); }
    /// Stores nodes and faces, and frees their memory.
    void releaseMeshData();

    entityType getEntityType() const override { return Topology; }
    bool getEntityBox(double&, double&, double&, double&, double&, double&) override { return false; }
    bool considerForPropertyFilter() const override { return true; }
    bool considerChildrenForPropertyFilter() const override { return false; }
    bool updateFromProperties() override;

    void addVisualizationNodes() override;
    void addVisualizationItem();

protected:
    void describeFields(StoredFields& fields) override;

private:
    DataEntityReference<EntityMeshTetNodes> m_nodes;
    DataEntityReference<EntityMeshTetFaceData> m_faces;
    bv::UID m_gmshDataID = bv::invalidUID;
};
