/*
 * Draws the faces of a Cartesian mesh and the rectangles that mark its grid lines. The lines given
 * to setMeshLines serve twice: they place the rectangles at once, and they supply the coordinates
 * of cell faces when readMeshData runs, so they have to be set before loading. The same holds for
 * setStorage, which just notes the documents to read. The rectangles show when both the node is
 * visible and its lines are wanted.
 */
#include "BVViewer/SceneMeshes/SceneNodeCartesianMesh.h"

#include "BVModelEntities/CartesianMeshes/EntityMeshCartesianFace.h"
#include "BVViewer/SceneDrawing/Drawing.h"
#include "BVViewer/SceneDrawing/StoredData.h"
#include "BVViewer/SceneMeshes/MeshFaceShapes.h"

#include <algorithm>

namespace bv::viewer {
namespace {

/// One rectangle across the mesh's box for each line.
osg::ref_ptr<osg::Vec3Array> createGridPlanes(const GridLines& lines)
{
    const osg::ref_ptr vertices = new osg::Vec3Array;
    for (int axis = 0; axis < 3; ++axis) {
        const int u = (axis + 1) % 3;
        const int v = (axis + 2) % 3;
        for (const double position : lines[axis]) {
            for (int corner = 0; corner < 4; ++corner) {
                osg::Vec3d vertex;
                vertex[axis] = position;
                // The corners go round the rectangle, since a quad in any other order would cross
                // itself. The first and last lines are the limits of the box, so no list may be
                // empty here.
                vertex[u] = corner < 2 ? lines[u].front() : lines[u].back();
                vertex[v] = corner == 0 || corner == 3 ? lines[v].front() : lines[v].back();
                vertices->push_back(vertex);
            }
        }
    }
    return vertices;
}

} // namespace

void SceneNodeCartesianMesh::setStorage(UID faceListID, UID faceListVersion, UID nodesID, UID nodesVersion)
{
    m_faceListID = faceListID;
    m_faceListVersion = faceListVersion;
    m_nodesID = nodesID;
    m_nodesVersion = nodesVersion;
}

void SceneNodeCartesianMesh::readMeshData()
{
    MeshNodes nodes;
    // Without stored nodes the list stays empty, and any quad over nodes would be counted as
    // skipped.
    if (m_nodesID != 0) {
        readStoredData("EntityMeshCartesianNodes", m_nodesID, m_nodesVersion,
                       [&](bson::View document) { nodes = readTriples(document, "Coord", "XYZ"); });
    }

    size_t skipped = 0;
    const auto drawFace = [&](bson::View face) {
        // A type that is absent or not an integer means cell faces.
        const bson::Element type = face["Type"];
        const MeshFaceShapes shapes = type.isInteger() && type.getInt64() == EntityMeshCartesianFace::POINTS
                                          ? MeshFaceShapes::readQuads(face, nodes)
                                          : MeshFaceShapes::readCellFaces(face, m_lines);
        skipped += shapes.skipped;
        // The quads are their own outlines, so the same vertices serve as surface and as edges.
        return createFaceDrawing(GL_QUADS, shapes.vertices, shapes.normals, GL_QUADS, shapes.vertices);
    };
    readFaces("EntityMeshCartesianFaceList", m_faceListID, m_faceListVersion, "EntityMeshCartesianFace", drawFace);
    logSkippedElements(getName(), skipped);
}

void SceneNodeCartesianMesh::setMeshLines(std::vector<double> x, std::vector<double> y, std::vector<double> z)
{
    m_lines = {std::move(x), std::move(y), std::move(z)};
    // Clearing the member along with the removal leaves no old rectangles behind when the new
    // lines are incomplete and the method returns early.
    getShapeNode()->removeChild(std::exchange(m_linesNode, nullptr));
    if (std::ranges::any_of(m_lines, [](const std::vector<double>& lines) { return lines.empty(); }))
        return;

    m_linesNode = drawing::createGeode(
        drawing::createGeometry(GL_QUADS, createGridPlanes(m_lines), drawing::toVec4(m_lineColor)));
    m_linesNode->setNodeMask(drawing::c_unpickableMask);
    drawing::setLineState(*m_linesNode->getOrCreateStateSet(), 1, drawing::Lines::SmoothBlended);
    getShapeNode()->addChild(m_linesNode, isVisible() && m_showLines);
}

void SceneNodeCartesianMesh::setShowMeshLines(bool show)
{
    // The wish is kept apart from the visibility, so that setVisible can restore the lines when a
    // hidden mesh is shown again.
    m_showLines = show;
    showPart(m_linesNode, isVisible() && show);
}

void SceneNodeCartesianMesh::setVisible(bool visible)
{
    SceneNodeBase::setVisible(visible);
    setShowMeshLines(m_showLines);
}

} // namespace bv::viewer
