/*
 * Reads a tetrahedral mesh through a chain of documents and passes display settings on to its
 * items. The data document names the nodes and the face list. The nodes are read first, because
 * drawing a face looks up its positions in them. They stay in m_nodes, where getNodes gives access
 * to them.
 */
#include "BVViewer/SceneMeshes/SceneNodeMesh.h"

#include "BVModelEntities/Storage/DataBase.h"
#include "BVViewer/SceneDrawing/StoredData.h"
#include "BVViewer/SceneMeshes/MeshFaceShapes.h"
#include "BVViewer/SceneMeshes/SceneNodeMeshItem.h"

namespace bv::viewer {
namespace {

void collectTetItems(const SceneNodeBase& node, std::vector<SceneNodeMeshItem*>& items)
{
    for (SceneNodeBase* child : node.getChildren()) {
        if (auto* item = dynamic_cast<SceneNodeMeshItem*>(child))
            items.push_back(item);
        // The search goes on below an item that was found, so nested items are collected too.
        collectTetItems(*child, items);
    }
}

} // namespace

void SceneNodeMesh::setStorage(std::string collectionName, UID meshDataID, UID meshDataVersion)
{
    m_collectionName = std::move(collectionName);
    m_meshDataID = meshDataID;
    m_meshDataVersion = meshDataVersion;
}

void SceneNodeMesh::readMeshData()
{
    attachShapeNode();

    size_t skipped = 0;
    const auto drawFace = [&](bson::View face) {
        const MeshFaceShapes shapes = MeshFaceShapes::readTriangles(face, m_nodes);
        skipped += shapes.skipped;
        return createFaceDrawing(GL_TRIANGLES, shapes.vertices, shapes.normals, GL_LINES, shapes.edges);
    };
    readStoredData("EntityMeshTetData", m_meshDataID, m_meshDataVersion, [&](bson::View data) {
        // The faces are read only if the nodes were, as their triangles would otherwise have no
        // positions.
        if (readStoredData("EntityMeshTetNodes", data["MeshNodesID"].getUInt64(), data["MeshNodesVersion"].getUInt64(),
                           [&](bson::View nodes) { m_nodes = readTriples(nodes, "Coord", "XYZ"); })) {
            readFaces("EntityMeshTetFaceData", data["MeshFacesID"].getUInt64(), data["MeshFacesVersion"].getUInt64(),
                      "EntityMeshTetFace", drawFace);
        }
    });
    logSkippedElements(getName(), skipped);
}

void SceneNodeMesh::setDisplayTetEdges(bool display)
{
    m_displayTetEdges = display;
    // Before loading, only the flag is kept, and getDisplayTetEdges reports it.
    if (needsLoading())
        return;

    std::vector<SceneNodeMeshItem*> items;
    collectTetItems(*this, items);
    // The documents of all items are gathered first, so that one request fetches them together
    // before the items switch.
    if (display) {
        EntityVersions documents;
        for (SceneNodeMeshItem* item : items)
            item->getPrefetch(m_collectionName, documents);
        if (!documents.empty())
            DataBase::instance().prefetchDocumentsFromStorage(documents);
    }
    for (SceneNodeMeshItem* item : items)
        item->setDisplayTetEdges(display);
}

void SceneNodeMesh::setWireframe(bool wireframe)
{
    if (wireframe == isWireframe())
        return;
    SceneNodeBase::setWireframe(wireframe);
    // The mode also decides whether a face between two opaque items is drawn, so each face must
    // choose its item again.
    updateShownFaces();
}

} // namespace bv::viewer
