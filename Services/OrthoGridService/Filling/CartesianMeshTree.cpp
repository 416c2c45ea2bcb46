/*
 * Turns a faceted surface into triangles over merged nodes, and supplies two geometric functions
 * for single triangles. The constructor joins nodes that lie within the tolerance, so that
 * triangles meeting at an edge share node indices and stay joined when the nodes move. Normals are
 * then averaged per node, and offsetNodes shifts each node against its own. The free functions
 * know nothing of the tree and take plain coordinates.
 */
#include "OrthoGridService/Filling/CartesianMeshTree.h"

#include "BVModelEntities/Facets/EntityFacetData.h"

#include <algorithm>
#include <cmath>

namespace bv::orthogrid {

namespace {

using Vec = std::array<float, 3>;

Vec sub(const Vec& a, const Vec& b)
{
    return {a[0] - b[0], a[1] - b[1], a[2] - b[2]};
}

Vec cross(const Vec& a, const Vec& b)
{
    return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}

float dot(const Vec& a, const Vec& b)
{
    return a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
}

float length(const Vec& a)
{
    return std::sqrt(dot(a, a));
}

} // namespace

CartesianMeshTree::CartesianMeshTree(const EntityFacetData& facets, float mergeTolerance)
    : m_tolerance(mergeTolerance > 0 ? mergeTolerance : 1e-30f)
{
    const auto& nodes = facets.getNodeVector();
    m_triangles.reserve(facets.getTriangleList().size());
    for (const Geometry::Triangle& triangle : facets.getTriangleList()) {
        // Keeps a pointer to the caller's triangle, so the facets must outlive this object.
        TreeTriangle added{&triangle, {}};
        for (int corner = 0; corner < 3; ++corner) {
            const Geometry::Node& node = nodes.at(triangle.getNode(corner));
            added.nodes[corner] =
                findOrAddNode({static_cast<float>(node.getCoord(0)), static_cast<float>(node.getCoord(1)),
                               static_cast<float>(node.getCoord(2))});
        }
        m_triangles.push_back(added);
    }
}

std::array<int64_t, 3> CartesianMeshTree::getKey(const Point& point) const
{
    return {static_cast<int64_t>(std::floor(point[0] / m_tolerance)),
            static_cast<int64_t>(std::floor(point[1] / m_tolerance)),
            static_cast<int64_t>(std::floor(point[2] / m_tolerance))};
}

uint32_t CartesianMeshTree::findOrAddNode(const Point& point)
{
    const std::array<int64_t, 3> key = getKey(point);
    // Grid cells are as wide as the tolerance, so a node within it lies at most one cell away on
    // each axis. With a tolerance of 0.1, the coordinates 0.19 and 0.21 have the keys 1 and 2, yet
    // they are only 0.02 apart and must meet. The first node found within the tolerance wins, not
    // the nearest.
    for (int64_t dx = -1; dx <= 1; ++dx) {
        for (int64_t dy = -1; dy <= 1; ++dy) {
            for (int64_t dz = -1; dz <= 1; ++dz) {
                const auto found = m_grid.find({key[0] + dx, key[1] + dy, key[2] + dz});
                if (found == m_grid.end())
                    continue;
                for (const uint32_t index : found->second) {
                    const Vec difference = sub(m_nodes[index], point);
                    if (dot(difference, difference) <= m_tolerance * m_tolerance)
                        return index;
                }
            }
        }
    }
    m_nodes.push_back(point);
    const auto index = static_cast<uint32_t>(m_nodes.size() - 1);
    m_grid[key].push_back(index);
    return index;
}

void CartesianMeshTree::computeNormals()
{
    m_normals.assign(m_nodes.size(), Vec{0, 0, 0});
    for (const TreeTriangle& triangle : m_triangles) {
        const Vec& p0 = m_nodes[triangle.nodes[0]];
        Vec normal = cross(sub(m_nodes[triangle.nodes[1]], p0), sub(m_nodes[triangle.nodes[2]], p0));
        // Scaled to length one so that each triangle counts alike whatever its area. A triangle
        // without area adds a zero vector.
        if (const float size = length(normal); size > 0) {
            for (float& component : normal)
                component /= size;
        }
        for (const uint32_t node : triangle.nodes) {
            for (int axis = 0; axis < 3; ++axis)
                m_normals[node][axis] += normal[axis];
        }
    }
    // Two triangles that face +x and +z sum to (1, 0, 1) and give about (0.71, 0, 0.71). Normals
    // that cancel out leave zero, and offsetNodes then does not move that node.
    for (Vec& normal : m_normals) {
        if (const float size = length(normal); size > 0) {
            for (float& component : normal)
                component /= size;
        }
    }
}

void CartesianMeshTree::offsetNodes(float distance)
{
    // Normals are computed here only when none exist for these nodes. A move does not renew them,
    // so a further call shifts along the same directions.
    if (m_normals.size() != m_nodes.size())
        computeNormals();
    for (size_t index = 0; index < m_nodes.size(); ++index) {
        for (int axis = 0; axis < 3; ++axis)
            m_nodes[index][axis] -= distance * m_normals[index][axis];
    }
}

bool triangleBoxOverlap(const std::array<float, 3>& centre, const std::array<float, 3>& halfSize,
                        const std::array<std::array<float, 3>, 3>& triangle)
{
    const Vec v[3] = {sub(triangle[0], centre), sub(triangle[1], centre), sub(triangle[2], centre)};
    const Vec edges[3] = {sub(v[1], v[0]), sub(v[2], v[1]), sub(v[0], v[2])};

    // The box's axes.
    for (int axis = 0; axis < 3; ++axis) {
        // The comparisons are strict, so a triangle that merely touches the box counts as meeting
        // it.
        const float low = std::min({v[0][axis], v[1][axis], v[2][axis]});
        const float high = std::max({v[0][axis], v[1][axis], v[2][axis]});
        if (low > halfSize[axis] || high < -halfSize[axis])
            return false;
    }
    // The triangle's plane.
    const Vec normal = cross(edges[0], edges[1]);
    float radius = 0;
    for (int axis = 0; axis < 3; ++axis)
        radius += halfSize[axis] * std::abs(normal[axis]);
    // The normal needs no scaling, since both sides grow with its length. With half sizes of 1 and
    // the normal (1, 1, 1) the radius is 3, so a plane at x + y + z = 4 from the centre misses the
    // box. A zero normal separates nothing and leaves the decision to the other axes.
    if (std::abs(dot(normal, v[0])) > radius)
        return false;
    // The cross products of box axes and triangle edges.
    for (const Vec& edge : edges) {
        for (int axis = 0; axis < 3; ++axis) {
            Vec unit{0, 0, 0};
            unit[axis] = 1;
            // An edge parallel to the axis gives a zero direction; the projections and the reach
            // are then all 0, and no separation is found.
            const Vec direction = cross(unit, edge);
            const float p0 = dot(direction, v[0]);
            const float p1 = dot(direction, v[1]);
            const float p2 = dot(direction, v[2]);
            float reach = 0;
            for (int k = 0; k < 3; ++k)
                reach += halfSize[k] * std::abs(direction[k]);
            if (std::min({p0, p1, p2}) > reach || std::max({p0, p1, p2}) < -reach)
                return false;
        }
    }
    return true;
}

std::array<float, 3> closestPointOnTriangle(const std::array<std::array<float, 3>, 3>& triangle,
                                            const std::array<float, 3>& point)
{
    // By the regions of the triangle's plane (Voronoi regions of its corners and edges).
    const Vec& a = triangle[0];
    const Vec& b = triangle[1];
    const Vec& c = triangle[2];
    const Vec ab = sub(b, a), ac = sub(c, a), ap = sub(point, a);
    const auto at = [&](float s, float t) {
        return Vec{a[0] + s * ab[0] + t * ac[0], a[1] + s * ab[1] + t * ac[1], a[2] + s * ab[2] + t * ac[2]};
    };
    // d1 to d6 project the point, as seen from each corner in turn, on ab and ac. Their signs tell
    // the corner regions apart, and vc, vb and va the edges ab, ac and bc.
    const float d1 = dot(ab, ap), d2 = dot(ac, ap);
    if (d1 <= 0 && d2 <= 0)
        return a;
    const Vec bp = sub(point, b);
    const float d3 = dot(ab, bp), d4 = dot(ac, bp);
    if (d3 >= 0 && d4 <= d3)
        return b;
    const float vc = d1 * d4 - d3 * d2;
    if (vc <= 0 && d1 >= 0 && d3 <= 0)
        return at(d1 / (d1 - d3), 0);
    const Vec cp = sub(point, c);
    const float d5 = dot(ab, cp), d6 = dot(ac, cp);
    if (d6 >= 0 && d5 <= d6)
        return c;
    const float vb = d5 * d2 - d1 * d6;
    if (vb <= 0 && d2 >= 0 && d6 <= 0)
        return at(0, d2 / (d2 - d6));
    const float va = d3 * d6 - d5 * d4;
    if (va <= 0 && (d4 - d3) >= 0 && (d5 - d6) >= 0) {
        // For a = (0, 0, 0), b = (1, 0, 0), c = (0, 1, 0) and the point (1, 1, 0), both
        // differences are 1, so w is 0.5 and the result is (0.5, 0.5, 0).
        const float w = (d4 - d3) / ((d4 - d3) + (d5 - d6));
        return {b[0] + w * (c[0] - b[0]), b[1] + w * (c[1] - b[1]), b[2] + w * (c[2] - b[2])};
    }
    // The point projects into the face. With the corners (0, 0, 0), (1, 0, 0), (0, 1, 0) and the
    // point (0.25, 0.25, 3), va is 0.5 and vb and vc are 0.25, which gives (0.25, 0.25, 0). A sum
    // of 0 returns a corner rather than dividing by it.
    const float denominator = va + vb + vc;
    if (!(denominator != 0))
        return a;
    return at(vb / denominator, vc / denominator);
}

} // namespace bv::orthogrid
