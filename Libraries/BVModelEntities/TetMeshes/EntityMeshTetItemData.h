/*
 * Defines the entities that keep a mesh item's large lists apart from the item itself: tetrahedra,
 * their edges and signed face numbers. A list is sized first and then filled by index, since the
 * indexed accessors use at() and throw std::out_of_range instead of growing it. Where a whole list
 * is exposed, it is by const reference, so edits have to go through the setters.
 */
#pragma once

#include "BVModelEntities/Entity/EntityBase.h"
#include "BVModelEntities/TetMeshes/TetMeshElement.h"

#include <array>

/// The tetrahedra of one mesh item.
class BV_MODEL_ENTITIES_EXPORT EntityMeshTetItemDataTets : public DataEntity {
public:
    BV_ENTITY_CLASS(EntityMeshTetItemDataTets);
    using DataEntity::DataEntity;

    const std::vector<EntityMeshTetItemTet>& getTets() const { return m_tets; }
    size_t getNumberTets() const { return m_tets.size(); }
    /// New tetrahedra have no nodes.
    void setNumberTets(size_t count);
    // Growing a tetrahedron adds nodes numbered 0, to be set afterwards; shrinking cuts nodes off
    // its end.
    void setNumberOfTetNodes(size_t tet, int count);
    bv::UID getTetNode(size_t tet, int index) const { return m_tets.at(tet).getNode(index); }
    void setTetNode(size_t tet, int index, bv::UID node);

protected:
    void addStorageData(bv::bson::Builder& storage) override;
    void readSpecificDataFromDataBase(bv::bson::View document, EntityMap& entityMap) override;

private:
    std::vector<EntityMeshTetItemTet> m_tets;
};

/// Two positions in the mesh's node table.
class EntityMeshTetItemTetEdge {
public:
    bv::UID getNode(int index) const { return m_nodes.at(index); }
    void setNode(int index, bv::UID node) { m_nodes.at(index) = node; }
    // The caller's array must have room for two entries, as the parameter is just a pointer.
    void getNodes(bv::UID nodes[2]) const
    {
        nodes[0] = m_nodes[0];
        nodes[1] = m_nodes[1];
    }
    void setNodes(const bv::UID nodes[2]) { m_nodes = {nodes[0], nodes[1]}; }

    // Direction matters: the edge 3-7 is not equal to 7-3.
    bool operator==(const EntityMeshTetItemTetEdge&) const = default;

private:
    // The braces zero both ends, so edges added by a resize start as 0-0.
    std::array<bv::UID, 2> m_nodes{};
};

/// The edges of one item's tetrahedra, from which the viewer draws the volume mesh.
class BV_MODEL_ENTITIES_EXPORT EntityMeshTetItemDataTetedges : public DataEntity {
public:
    BV_ENTITY_CLASS(EntityMeshTetItemDataTetedges);
    using DataEntity::DataEntity;

    const std::vector<EntityMeshTetItemTetEdge>& getEdges() const { return m_edges; }
    size_t getNumberEdges() const { return m_edges.size(); }
    void setNumberEdges(size_t count);
    void getEdgeNodes(size_t edge, bv::UID nodes[2]) const { m_edges.at(edge).getNodes(nodes); }
    void setEdgeNodes(size_t edge, const bv::UID nodes[2]);

protected:
    void addStorageData(bv::bson::Builder& storage) override;
    void readSpecificDataFromDataBase(bv::bson::View document, EntityMap& entityMap) override;

private:
    std::vector<EntityMeshTetItemTetEdge> m_edges;
};

/// A list of signed face numbers, as a mesh item has, in an entity of its own.
class BV_MODEL_ENTITIES_EXPORT EntityMeshTetItemDataFaces : public DataEntity {
public:
    BV_ENTITY_CLASS(EntityMeshTetItemDataFaces);
    using DataEntity::DataEntity;

    size_t getNumberFaces() const { return m_faces.size(); }
    void setNumberFaces(size_t count);
    int getFaceId(size_t index) const { return m_faces.at(index); }
    // The index is checked before anything changes; 0 up to getNumberFaces() - 1 is the valid
    // range.
    void setFace(size_t index, int faceID) { changeField(m_faces.at(index), faceID); }

protected:
    void describeFields(StoredFields& fields) override;

private:
    std::vector<int> m_faces;
};
