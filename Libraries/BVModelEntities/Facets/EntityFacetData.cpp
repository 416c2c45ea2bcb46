/*
 * Stores a tessellation as one document and reads it back, registering the class with the entity
 * factory on loading. Writing and reading both let the base class go first and then use the same
 * member names, so a renamed member must change in both. Geometry is validated after reading,
 * whereas missing face names are tolerated.
 */
#include "BVModelEntities/Facets/EntityFacetData.h"

#include "BVModelEntities/Entity/EntityFactory.h"

#include <algorithm>

BV_REGISTER_ENTITY(EntityFacetData);

bool EntityFacetData::deserialiseFromJSON(const bv::ConstJsonObject& object, const bv::CopyInformation&,
                                          EntityMap& entityMap)
{
    // The lambda asks for the ID when it runs, not here, so the map gets the ID valid at that
    // moment.
    return pasteDocument("EntityFacetData::deserialiseFromJSON", object, entityMap,
                         [&] { entityMap[getEntityID()] = this; });
}

void EntityFacetData::addStorageData(bv::bson::Builder& storage)
{
    DataEntity::addStorageData(storage);
    storage.append("NumberOfNodes", m_nodes.size())
        .append("NumberOfTriangles", m_triangles.size())
        .append("NumberOfEdges", m_edges.size())
        .append("Nodes", Geometry::getBSON(m_nodes))
        .append("Triangles", Geometry::getBSON(m_triangles))
        .append("Edges", Geometry::getBSON(m_edges))
        .append("FaceNames", Geometry::getBSON(m_faceNames))
        .append("Errors", m_errors);
}

void EntityFacetData::readSpecificDataFromDataBase(bv::bson::View document, EntityMap& entityMap)
{
    DataEntity::readSpecificDataFromDataBase(document, entityMap);
    m_triangles.clear();
    m_edges.clear();
    // A failed read of the names is swallowed below, so names from an earlier document must be
    // gone by then.
    m_faceNames.clear();

    m_errors = document["Errors"].getString();
    Geometry::readBSON(document["Nodes"].getDocument(), m_nodes);
    Geometry::readBSON(document["Triangles"].getDocument(), m_triangles);
    Geometry::readBSON(document["Edges"].getDocument(), m_edges);
    // Needs nodes and triangles loaded, and stays outside the try block so that its exception
    // reaches the caller.
    checkNodeIndices();

    try {
        Geometry::readBSON(document["FaceNames"].getDocument(), m_faceNames);
    } catch (const bv::bson::Exception&) {
        // Older documents have no face names, and a shape can be shown without them.
    }
}

void EntityFacetData::checkNodeIndices() const
{
    for (const Geometry::Triangle& triangle : m_triangles) {
        // Checking the largest index covers all three: with 4 nodes, a triangle of 0, 1 and 4
        // throws because 4 >= 4.
        if (std::max({triangle.getNode(0), triangle.getNode(1), triangle.getNode(2)}) >= m_nodes.size())
            throw bv::bson::Exception("A triangle of the stored EntityFacetData names a node that does not exist");
    }
}
