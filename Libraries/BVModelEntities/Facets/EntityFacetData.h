/*
 * Holds the nodes, triangles, edges and face names of a shape together with the error text of its
 * tessellation. The containers are handed out by reference for filling, and the storage methods
 * move them to and from a document as a whole. Triangles refer to nodes by index, so removing or
 * reordering nodes means renumbering the triangles.
 */
#pragma once

#include "BVModelEntities/Entity/EntityBase.h"
#include "BVModelEntities/Geometry/Geometry.h"

/// The tessellation of one shape. Callers fill the containers in place, which does not mark the entity modified.
class BV_MODEL_ENTITIES_EXPORT EntityFacetData : public DataEntity {
public:
    BV_ENTITY_CLASS(EntityFacetData);
    using DataEntity::DataEntity;

    // Growing the vector can invalidate references to single nodes, so hold on to indices instead.
    std::vector<Geometry::Node>& getNodeVector() { return m_nodes; }
    const std::vector<Geometry::Node>& getNodeVector() const { return m_nodes; }
    std::list<Geometry::Triangle>& getTriangleList() { return m_triangles; }
    const std::list<Geometry::Triangle>& getTriangleList() const { return m_triangles; }
    std::list<Geometry::Edge>& getEdgeList() { return m_edges; }
    const std::list<Geometry::Edge>& getEdgeList() const { return m_edges; }
    Geometry::FaceNames& getFaceNameMap() { return m_faceNames; }
    const Geometry::FaceNames& getFaceNameMap() const { return m_faceNames; }

    /// What went wrong while tessellating.
    std::string& getErrorString() { return m_errors; }
    const std::string& getErrorString() const { return m_errors; }
    // Clears the text alone; the geometry stays as it is.
    void resetErrors() { m_errors.clear(); }

    std::string serialiseAsJSON() override { return serialiseDocumentAsJSON(); }
    bool deserialiseFromJSON(const bv::ConstJsonObject& object, const bv::CopyInformation& copyInformation,
                             EntityMap& entityMap) override;

protected:
    void addStorageData(bv::bson::Builder& storage) override;
    void readSpecificDataFromDataBase(bv::bson::View document, EntityMap& entityMap) override;

private:
    // Runs when a document is read. Code that fills the containers in place must keep the indices
    // below the number of nodes itself.
    void checkNodeIndices() const;

    std::vector<Geometry::Node> m_nodes;
    std::list<Geometry::Triangle> m_triangles;
    std::list<Geometry::Edge> m_edges;
    Geometry::FaceNames m_faceNames;
    std::string m_errors;
};
