#pragma once

#include <map>
#include <memory>
#include <tuple>
#include <vector>

namespace bv::tetMesher {

/// Where two triangles of a surface mesh cross: a representative point of the crossing (x, y, z) and the gmsh
/// surfaces of the two triangles, that of the triangle first in the mesh's order first. Both may be one surface.
using IntersectionRecord = std::tuple<double, double, double, int, int>;

/// Finds the places where the triangles of gmsh's surface mesh cross each other, on a half-edge mesh of them.
///
/// Triangles that share a corner or an edge cross only where they meet elsewhere as well. A triangle that the
/// half-edge mesh cannot take (an edge with a triangle on each side already, or a corner where surfaces meet
/// without sharing edges) takes no part in the test.
class SelfIntersectionCheck {
public:
    SelfIntersectionCheck();
    virtual ~SelfIntersectionCheck();

    SelfIntersectionCheck(const SelfIntersectionCheck&) = delete;
    SelfIntersectionCheck& operator=(const SelfIntersectionCheck&) = delete;

    /// A later node of the same tag takes the place of the earlier one.
    void addNode(int node, double x, double y, double z);
    /// The three nodes must have been added.
    void addTriangle(int surface, int element, int node1, int node2, int node3);

    bool hasSelfIntersections() const;
    /// Each pair of crossing triangles once.
    std::vector<IntersectionRecord> computeIntersections() const;

    void clear();

    /// The triangles that the half-edge mesh took.
    size_t getTriangleCount() const;

private:
    struct Mesh;
    std::unique_ptr<Mesh> m_mesh;
};

} // namespace bv::tetMesher
