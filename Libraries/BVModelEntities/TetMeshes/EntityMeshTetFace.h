#pragma once

#include "BVModelEntities/Meshes/MeshFace.h"
#include "BVModelEntities/TetMeshes/TetMeshElement.h"

/// The triangles of one surface of a tetrahedral mesh, and the face annotations that lie on it.
class BV_MODEL_ENTITIES_EXPORT EntityMeshTetFace : public MeshFace {
public:
    BV_ENTITY_CLASS(EntityMeshTetFace);
    using MeshFace::MeshFace;

    size_t getNumberTriangles() const { return m_triangles.size(); }
    /// New triangles have no nodes.
    void setNumberTriangles(size_t count);
    /// A change through the reference does not mark the face modified.
    EntityMeshTetTriangle& getTriangle(size_t index) { return m_triangles.at(index); }
    const std::vector<EntityMeshTetTriangle>& getTriangles() const { return m_triangles; }

    size_t getNumberAnnotations() const { return m_annotationIDs.size(); }
    void getAnnotation(size_t index, bool& orientation, bv::UID& annotationID) const;
    void addAnnotation(bool orientation, bv::UID annotationID);

protected:
    void addStorageData(bv::bson::Builder& storage) override;
    void readSpecificDataFromDataBase(bv::bson::View document, EntityMap& entityMap) override;

private:
    std::vector<EntityMeshTetTriangle> m_triangles;
    std::vector<bool> m_orientations;
    std::vector<bv::UID> m_annotationIDs;
};
