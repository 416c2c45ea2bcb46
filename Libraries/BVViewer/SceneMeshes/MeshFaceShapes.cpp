/*
 * Turns one stored mesh face into plain arrays of vertices, normals and edge ends that are drawn
 * without an index. Triangles are cut up by a pattern chosen from their node count, cell faces are
 * looked up in the grid lines from a signed number, and quads come from four parallel columns of
 * node numbers. Each reader appends to an empty result. An element that points outside the nodes
 * or the grid is counted as skipped and adds nothing, while an unknown node count or unequal
 * columns throw.
 */
#include "BVViewer/SceneMeshes/MeshFaceShapes.h"

#include "BVDataStorage/Bson/Document.h"
#include "BVModelEntities/TetMeshes/TetMeshElement.h"
#include "BVViewer/SceneDrawing/Drawing.h"

#include <algorithm>

namespace bv::viewer {
namespace {

/// How a triangle of some order is drawn, in positions of its node list: the corners, then the nodes along the sides
/// 0-1, 1-2 and 2-0, then the centre.
struct TrianglePattern {
    // All run the same way round as the corners 0, 1, 2, so that their normals point to the same
    // side and can be summed.
    std::vector<std::array<int, 3>> triangles;
    // Closed by repeating position 0, so each pair of neighbours is one piece of a side: the 7
    // entries of the quadratic pattern give 6 pieces.
    std::vector<int> outline;
};

const TrianglePattern& getPattern(int nodeCount)
{
    static const TrianglePattern linear{{{0, 1, 2}}, {0, 1, 2, 0}};
    static const TrianglePattern quadratic{{{0, 3, 5}, {3, 1, 4}, {3, 4, 5}, {5, 4, 2}}, {0, 3, 1, 4, 2, 5, 0}};
    static const TrianglePattern cubic{
        {{0, 3, 8}, {3, 4, 9}, {4, 1, 5}, {3, 9, 8}, {4, 5, 9}, {8, 9, 7}, {9, 5, 6}, {9, 6, 7}, {7, 6, 2}},
        {0, 3, 4, 1, 5, 6, 2, 7, 8, 0}};
    switch (nodeCount) {
    case 3: return linear;
    case 6: return quadratic;
    case 10: return cubic;
    default: throw std::runtime_error("A triangle has " + std::to_string(nodeCount) + " nodes");
    }
}

/// Each node gets the mean normal of the flat triangles that meet in it.
void addCurvedTriangle(MeshFaceShapes& shapes, const TetMeshElement& element, const TrianglePattern& pattern,
                       const MeshNodes& nodes)
{
    const auto at = [&](int position) { return getMeshNode(nodes, element.getNode(position)); };
    // Ten is the node count of the largest pattern. The vectors start at zero by their
    // constructor, but the counts need the braces.
    osg::Vec3d normalSums[10];
    int counts[10] = {};
    for (const std::array<int, 3>& triangle : pattern.triangles) {
        const osg::Vec3d normal = drawing::getNormal(at(triangle[0]), at(triangle[1]), at(triangle[2]));
        for (const int position : triangle) {
            normalSums[position] += normal;
            ++counts[position];
        }
    }
    for (const std::array<int, 3>& triangle : pattern.triangles) {
        for (const int position : triangle) {
            shapes.vertices->push_back(at(position));
            // Each position occurs in at least one triangle of its pattern, so the count is not
            // zero. In the quadratic pattern, position 3 averages three normals and position 0 has
            // just one.
            shapes.normals->push_back(normalSums[position] / counts[position]);
        }
    }
}

/// The number is that of the cell's lowest grid point, and negative for a face that looks down its axis.
bool addCellFace(MeshFaceShapes& shapes, int axis, int64_t signedCell, const GridLines& lines)
{
    const size_t nx = lines[0].size();
    const size_t ny = lines[1].size();
    // The numbers of x and y lines are divisors below. An empty z list is caught by the range
    // check.
    if (nx == 0 || ny == 0)
        return false;
    // Negating after the cast to unsigned is defined even for the lowest int64_t.
    const uint64_t cell = signedCell < 0 ? -static_cast<uint64_t>(signedCell) : signedCell;
    // x runs fastest, then y, then z. With 4 x lines and 3 y lines, 17 gives x 17 % 4 = 1, y 4 % 3
    // = 1 and z 4 / 3 = 1.
    const size_t index[] = {cell % nx, cell / nx % ny, cell / nx / ny};
    const int u = (axis + 1) % 3;
    const int v = (axis + 2) % 3;
    // The face lies on one line of its axis, so the last line is allowed there. Across the axis it
    // reaches to the next line, which must exist too. Nothing has been added yet when this fails.
    if (index[axis] >= lines[axis].size() || index[u] + 1 >= lines[u].size() || index[v] + 1 >= lines[v].size())
        return false;

    constexpr std::pair<int, int> steps[] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    osg::Vec3 normal;
    normal[axis] = signedCell < 0 ? -1 : 1;
    for (int corner = 0; corner < 4; ++corner) {
        // A face that looks down its axis takes the corners backwards, so that its winding agrees
        // with the negative normal.
        const auto [stepU, stepV] = steps[signedCell < 0 ? 3 - corner : corner];
        osg::Vec3d vertex;
        vertex[axis] = lines[axis][index[axis]];
        vertex[u] = lines[u][index[u] + stepU];
        vertex[v] = lines[v][index[v] + stepV];
        shapes.vertices->push_back(vertex);
        shapes.normals->push_back(normal);
    }
    return true;
}

} // namespace

MeshFaceShapes MeshFaceShapes::readTriangles(bson::View face, const MeshNodes& nodes)
{
    const bson::View triangles = face["Triangles"].getDocument();
    const std::vector<TetMeshElement> elements =
        triangles["Nodes"].is(bson::Type::Array) ? tetMeshLayout::readElements(triangles["Nodes"].getArray())
                                                 : tetMeshLayout::toElements(tetMeshLayout::readColumns(triangles, 3));

    MeshFaceShapes shapes;
    std::vector<std::pair<UID, UID>> sides;
    for (const TetMeshElement& element : elements) {
        // This has to come before the maximum: it throws for an element without nodes, and the
        // maximum of an empty range is undefined.
        const TrianglePattern& pattern = getPattern(element.getNumberOfNodes());
        if (std::ranges::max(element.getNodes()) >= nodes.size()) {
            ++shapes.skipped;
            continue;
        }
        addCurvedTriangle(shapes, element, pattern, nodes);
        // The smaller node number goes first, so a side that two triangles run through in opposite
        // directions, 3-7 and 7-3, gives the same pair.
        for (size_t end = 1; end < pattern.outline.size(); ++end)
            sides.push_back(
                std::minmax({element.getNode(pattern.outline[end - 1]), element.getNode(pattern.outline[end])}));
    }

    // Equal pairs must be neighbours for unique to drop them.
    std::ranges::sort(sides);
    sides.erase(std::unique(sides.begin(), sides.end()), sides.end());
    for (const auto& [first, second] : sides) {
        shapes.edges->push_back(getMeshNode(nodes, first));
        shapes.edges->push_back(getMeshNode(nodes, second));
    }
    return shapes;
}

MeshFaceShapes MeshFaceShapes::readCellFaces(bson::View face, const GridLines& lines)
{
    constexpr const char* keys[] = {"CellFacesX", "CellFacesY", "CellFacesZ"};
    MeshFaceShapes shapes;
    for (int axis = 0; axis < 3; ++axis) {
        for (const bson::Element& signedCell : face[keys[axis]].getArray())
            shapes.skipped += !addCellFace(shapes, axis, signedCell.getInt64(), lines);
    }
    return shapes;
}

MeshFaceShapes MeshFaceShapes::readQuads(bson::View face, const MeshNodes& nodes)
{
    std::array<std::vector<int64_t>, 4> columns;
    for (size_t corner = 0; corner < 4; ++corner) {
        columns[corner] = face["P" + std::to_string(corner)].get<std::vector<int64_t>>();
        if (columns[corner].size() != columns[0].size())
            throw std::runtime_error("The arrays of the corners differ in length");
    }

    MeshFaceShapes shapes;
    for (size_t quad = 0; quad < columns[0].size(); ++quad) {
        // A negative fourth number marks a triangle. Corner 3 then reads column 2, which yields a
        // quad with two equal corners.
        const bool isTriangle = columns[3][quad] < 0;
        const auto number = [&](int corner) -> size_t {
            // A negative number in another column becomes a huge size_t and so fails the range
            // check below.
            return columns[isTriangle ? std::min(corner, 2) : corner][quad];
        };
        if (std::max({number(0), number(1), number(2), number(3)}) >= nodes.size()) {
            ++shapes.skipped;
            continue;
        }
        const auto at = [&](int corner) { return getMeshNode(nodes, number(corner)); };
        // Each row runs round in the order of the quad, so the four normals of a warped quad may
        // differ but keep to one side.
        constexpr int normalCorners[4][3] = {{0, 1, 2}, {1, 2, 0}, {2, 3, 1}, {3, 0, 2}};
        for (int corner = 0; corner < 4; ++corner) {
            // In a triangle, corners 2 and 3 coincide, and the rows that hold both would span no
            // area. Row 0 serves all its corners.
            const auto& [a, b, c] = normalCorners[isTriangle ? 0 : corner];
            shapes.vertices->push_back(at(corner));
            shapes.normals->push_back(drawing::getNormal(at(a), at(b), at(c)));
        }
    }
    return shapes;
}

} // namespace bv::viewer
