/*
 * Builds a box as six separate grids of nodes, one per face, with the triangles and border lines
 * that refer to them. Neighbouring faces share positions but no nodes, because each node carries
 * the normal of its own face.
 */
#include "Support/Facets/BoxFacets.h"

#include <cmath>

namespace bv::test {

BoxFacets::BoxFacets(const std::array<double, 3>& low, const std::array<double, 3>& high, int divisions)
{
    // Faces 0 and 1 are x- and x+, 2 and 3 are y- and y+. Face 3 gives axis 1 and the high side,
    // hence "y+".
    for (UID face = 0; face < 6; ++face) {
        const size_t axis = face / 2;
        const bool isHigh = face % 2;
        faceNames[face] = {"xyz"[axis], isHigh ? '+' : '-'};

        // Seen from outside, v follows u counter-clockwise.
        const size_t u = (axis + (isHigh ? 1 : 2)) % 3;
        const size_t v = (axis + (isHigh ? 2 : 1)) % 3;
        const UID first = nodes.size();
        // Valid only for the face in progress, as it counts from that face's first node. With one
        // division a face has 4 nodes, so face 1 starts at 4 and its nodeAt(1, 0) is 6.
        const auto nodeAt = [&](int i, int j) { return first + i * (divisions + 1) + j; };
        for (int i = 0; i <= divisions; ++i) {
            for (int j = 0; j <= divisions; ++j) {
                std::array<double, 3> point = isHigh ? high : low;
                point[u] = std::lerp(low[u], high[u], double(i) / divisions);
                point[v] = std::lerp(low[v], high[v], double(j) / divisions);
                std::array<double, 3> normal{};
                normal[axis] = isHigh ? 1 : -1;
                nodes.emplace_back().setCoords(point[0], point[1], point[2]);
                nodes.back().setNormals(normal[0], normal[1], normal[2]);
                // The cell behind this node is complete only now, so both triangles refer to nodes
                // that exist.
                if (i > 0 && j > 0) {
                    triangles.emplace_back(nodeAt(i - 1, j - 1), nodeAt(i, j - 1), nodeAt(i, j), face);
                    triangles.emplace_back(nodeAt(i - 1, j - 1), nodeAt(i, j), nodeAt(i - 1, j), face);
                }
            }
        }

        for (int side = 0; side < 4; ++side) {
            Geometry::Edge& edge = edges.emplace_back();
            edge.setFaceId(face);
            edge.setNpoints(divisions + 1);
            // Sides 0 and 1 run along v at the first and last i, sides 2 and 3 along u at the
            // first and last j.
            const int border = side % 2 * divisions;
            for (int step = 0; step <= divisions; ++step) {
                const Geometry::Node& node = nodes[side < 2 ? nodeAt(border, step) : nodeAt(step, border)];
                edge.setPoint(step, node.getCoord(0), node.getCoord(1), node.getCoord(2));
            }
        }
    }
}

} // namespace bv::test
