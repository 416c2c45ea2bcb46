#pragma once

#include "BVModelEntities/Entity/DataEntityReference.h"
#include "BVModelEntities/Meshes/MeshItem.h"
#include "BVModelEntities/TetMeshes/EntityMeshTetItemData.h"

class EntityMeshTet;
class EntityMeshTetFace;

/// The volume mesh of one shape.
///
/// Its tetrahedra and their edges are made or read on first use. Their accessors throw bv::ObjectNotFoundException
/// when they are stored but cannot be found.
class BV_MODEL_ENTITIES_EXPORT EntityMeshTetItem : public MeshItem {
public:
    /// The colour property, which the mesher creates.
    static constexpr char colorProperty[] = "Color";

    BV_ENTITY_CLASS(EntityMeshTetItem);
    using MeshItem::MeshItem;

    /// The mesh is not stored. It sets itself on the items that are read with it.
    void setMesh(EntityMeshTet* mesh) { m_mesh = mesh; }
    /// The mesh's face for an entry of the face list; null when it has none. Throws when no mesh is set.
    EntityMeshTetFace* getFace(size_t index);

    EntityMeshTetItemDataTets& loadTets() { return m_tets.loadOrCreate(*this); }
    EntityMeshTetItemDataTetedges& loadTetEdges() { return m_edges.loadOrCreate(*this); }

    /// Null unless they are loaded.
    EntityMeshTetItemDataTets* getMeshDataTets() const { return m_tets.getLoaded(); }
    EntityMeshTetItemDataTetedges* getMeshDataTetEdges() const { return m_edges.getLoaded(); }

    /// Zero while there is none.
    bv::UID getMeshDataTetsStorageId() const { return m_tets.getID(); }
    bv::UID getMeshDataTetedgesStorageId() const { return m_edges.getID(); }

    void setNumberTets(size_t count);
    void setNumberOfTetNodes(size_t tet, int count);
    void setTetNode(size_t tet, int index, bv::UID node);
    bv::UID getTetNode(size_t tet, int index) { return loadTets().getTetNode(tet, index); }

    void setNumberTetEdges(size_t count);
    void setTetEdgeNodes(size_t edge, const bv::UID nodes[2]);
    void getTetEdgeNodes(size_t edge, bv::UID nodes[2]) { loadTetEdges().getEdgeNodes(edge, nodes); }

    /// Derives the bounding box and the three counts. Edges count only while they are loaded.
    void updateStatistics();
    size_t getNumberTriangles() const { return m_numberTriangles; }
    size_t getNumberTets() const { return m_numberTets; }
    size_t getNumberTetEdges() const { return m_numberTetEdges; }

    bool updateFromProperties() override;
    void addVisualizationItem(bool isHidden) override;

protected:
    void describeFields(StoredFields& fields) override;

private:
    EntityMeshTet* m_mesh = nullptr;
    DataEntityReference<EntityMeshTetItemDataTets> m_tets{0};
    DataEntityReference<EntityMeshTetItemDataTetedges> m_edges{0};
    size_t m_numberTriangles = 0;
    size_t m_numberTets = 0;
    size_t m_numberTetEdges = 0;
};
