/*
 * Holds the bulk data of a mesh item in three separate entities: its tetrahedra, their edges and a
 * list of face numbers. The setters here change the vector first and mark the entity modified
 * afterwards, so an index that at() rejects leaves the flag alone. Tetrahedra are written as one
 * flat array and edges as two columns, while reading accepts other stored layouts too.
 */
#include "BVModelEntities/TetMeshes/EntityMeshTetItemData.h"

#include "BVModelEntities/Entity/EntityFactory.h"
#include "BVModelEntities/Entity/StoredFields.h"

BV_REGISTER_ENTITY(EntityMeshTetItemDataFaces);
BV_REGISTER_ENTITY(EntityMeshTetItemDataTetedges);
BV_REGISTER_ENTITY(EntityMeshTetItemDataTets);

void EntityMeshTetItemDataTets::setNumberTets(size_t count)
{
    // Existing tetrahedra keep their nodes when the list grows; shrinking drops those at the end.
    m_tets.resize(count);
    setModified();
}

void EntityMeshTetItemDataTets::setNumberOfTetNodes(size_t tet, int count)
{
    m_tets.at(tet).setNumberOfNodes(count);
    if (!getModified())
        setModified();
}

void EntityMeshTetItemDataTets::setTetNode(size_t tet, int index, bv::UID node)
{
    m_tets.at(tet).setNode(index, node);
    if (!getModified())
        setModified();
}

void EntityMeshTetItemDataTets::addStorageData(bv::bson::Builder& storage)
{
    DataEntity::addStorageData(storage);
    storage.append("Nodes", tetMeshLayout::writeElements(m_tets));
}

void EntityMeshTetItemDataTets::readSpecificDataFromDataBase(bv::bson::View document, EntityMap& entityMap)
{
    DataEntity::readSpecificDataFromDataBase(document, entityMap);
    // A flat array carries its own node counts; any other document is read as four columns, which
    // gives tetrahedra of exactly four nodes.
    if (const bv::bson::Element nodes = document["Nodes"]; nodes.is(bv::bson::Type::Array))
        m_tets = tetMeshLayout::readElements(nodes.getArray());
    else
        m_tets = tetMeshLayout::toElements(tetMeshLayout::readColumnsOrFile(document, 4, "NumberTets"));
}

void EntityMeshTetItemDataTetedges::setNumberEdges(size_t count)
{
    m_edges.resize(count);
    setModified();
}

void EntityMeshTetItemDataTetedges::setEdgeNodes(size_t edge, const bv::UID nodes[2])
{
    m_edges.at(edge).setNodes(nodes);
    if (!getModified())
        setModified();
}

void EntityMeshTetItemDataTetedges::addStorageData(bv::bson::Builder& storage)
{
    DataEntity::addStorageData(storage);
    // Edges 5-8 and 8-9 become Node1 = [5, 8] and Node2 = [8, 9].
    for (const int end : {0, 1}) {
        bv::bson::ArrayBuilder nodes;
        for (const EntityMeshTetItemTetEdge& edge : m_edges)
            nodes.append(edge.getNode(end));
        storage.append(end == 0 ? "Node1" : "Node2", nodes);
    }
}

void EntityMeshTetItemDataTetedges::readSpecificDataFromDataBase(bv::bson::View document, EntityMap& entityMap)
{
    DataEntity::readSpecificDataFromDataBase(document, entityMap);
    const tetMeshLayout::Columns columns = tetMeshLayout::readColumnsOrFile(document, 2, "NumberEdges");
    // The column reader ensures that both columns have the same length, so the size of the first
    // also bounds the second.
    m_edges.resize(columns[0].size());
    for (size_t edge = 0; edge < m_edges.size(); ++edge) {
        m_edges[edge].setNode(0, columns[0][edge]);
        m_edges[edge].setNode(1, columns[1][edge]);
    }
}

void EntityMeshTetItemDataFaces::setNumberFaces(size_t count)
{
    m_faces.resize(count);
    setModified();
}

void EntityMeshTetItemDataFaces::describeFields(StoredFields& fields)
{
    fields.required("Faces", m_faces);
}
