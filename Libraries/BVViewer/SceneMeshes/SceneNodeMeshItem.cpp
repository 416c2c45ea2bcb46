#include "BVViewer/SceneMeshes/SceneNodeMeshItem.h"

#include "BVModelEntities/TetMeshes/TetMeshElement.h"
#include "BVViewer/SceneDrawing/Drawing.h"
#include "BVViewer/SceneDrawing/StoredData.h"
#include "BVViewer/SceneMeshes/MeshFaceShapes.h"
#include "BVViewer/SceneMeshes/SceneNodeMesh.h"

namespace bv::viewer {

void SceneNodeMeshItem::setStorage(std::string collectionName, UID tetEdgesID, UID tetEdgesVersion)
{
    m_collectionName = std::move(collectionName);
    m_tetEdgesID = tetEdgesID;
    m_tetEdgesVersion = tetEdgesVersion;
}

void SceneNodeMeshItem::getPrefetch(std::string& collectionName, EntityVersions& documents)
{
    if (m_needsLoading) {
        if (collectionName.empty())
            collectionName = m_collectionName;
        if (collectionName != m_collectionName)
            return;
        documents.emplace_back(getModelEntityID(), getModelEntityVersion());
    }
    const auto* mesh = findAncestor<SceneNodeMesh>();
    if (!m_tetEdges && m_tetEdgesID != 0 && mesh && mesh->getDisplayTetEdges())
        documents.emplace_back(m_tetEdgesID, m_tetEdgesVersion);
}

void SceneNodeMeshItem::loadMeshItem()
{
    auto* mesh = findAncestor<SceneNodeMesh>();
    if (!mesh || !std::exchange(m_needsLoading, false))
        return;
    mesh->loadMeshData();

    readStoredData("EntityMeshTetItem", getModelEntityID(), getModelEntityVersion(), [&](bson::View item) {
        setColor({item["ColorR"].getDouble(), item["ColorG"].getDouble(), item["ColorB"].getDouble()});
        m_hasTets = item["NumberTets"].getOr(int64_t{0}) > 0;
        m_tetEdgesID = item["MeshDataTetEdgesID"].getOr(UID{0});
        m_tetEdgesVersion = item["MeshDataTetEdgesVersion"].getOr(UID{0});
        useFaces(mesh, item["Faces"].get<std::vector<int32_t>>());
    });
    setDisplayTetEdges(mesh->getDisplayTetEdges());
}

void SceneNodeMeshItem::setDisplayTetEdges(bool display)
{
    m_displayTetEdges = display;
    if (display && m_tetEdgesID != 0 && !m_tetEdges)
        loadTetEdges();
    updateDrawing();
}

void SceneNodeMeshItem::loadTetEdges()
{
    const auto* mesh = findAncestor<SceneNodeMesh>();
    if (!mesh || mesh->getNodes().empty())
        return;

    readStoredData("EntityMeshTetItemDataTetedges", m_tetEdgesID, m_tetEdgesVersion, [&](bson::View document) {
        const MeshNodes& nodes = mesh->getNodes();
        const tetMeshLayout::Columns ends = tetMeshLayout::readColumnsOrFile(document, 2, "NumberEdges");
        const osg::ref_ptr vertices = new osg::Vec3Array;
        vertices->reserve(2 * ends[0].size());
        for (size_t edge = 0; edge < ends[0].size(); ++edge) {
            if (std::max(ends[0][edge], ends[1][edge]) < nodes.size()) {
                vertices->push_back(getMeshNode(nodes, ends[0][edge]));
                vertices->push_back(getMeshNode(nodes, ends[1][edge]));
            }
        }
        logSkippedElements(getName(), ends[0].size() - vertices->size() / 2);

        m_tetEdges = drawing::createGeode(drawing::createGeometry(GL_LINES, vertices, drawing::toVec4(getColor())));
        drawing::setLineState(*m_tetEdges->getOrCreateStateSet(), 1, drawing::Lines::Smooth);
        attachShapeNode();
        getShapeNode()->addChild(m_tetEdges, false);
    });
}

void SceneNodeMeshItem::updateDrawing()
{
    SceneNodeMeshItemBase::updateDrawing();
    drawing::setRgb(m_tetEdges, getColor());
    showPart(m_tetEdges, m_displayTetEdges && isVisible() && !isTransparent() && isWireframe());
}

} // namespace bv::viewer
