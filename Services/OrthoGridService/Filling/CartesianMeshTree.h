#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

class EntityFacetData;

namespace Geometry {
class Triangle;
}

namespace bv::orthogrid {

/// The surface of one shape with coincident facet nodes merged, so that it can be moved along its node normals.
class CartesianMeshTree {
public:
    struct TreeTriangle {
        const Geometry::Triangle* facet;
        std::array<uint32_t, 3> nodes;
    };
    using Point = std::array<float, 3>;

    CartesianMeshTree(const EntityFacetData& facets, float mergeTolerance);
    virtual ~CartesianMeshTree() = default;

    void computeNormals();
    /// Moves every node by the distance against its normal: inwards for facets that run counter-clockwise outside.
    void offsetNodes(float distance);

    const std::vector<TreeTriangle>& getTriangles() const { return m_triangles; }
    const std::vector<Point>& getNodes() const { return m_nodes; }

private:
    struct KeyHash {
        size_t operator()(const std::array<int64_t, 3>& key) const
        {
            return static_cast<size_t>(key[0] * 73856093 ^ key[1] * 19349663 ^ key[2] * 83492791);
        }
    };

    uint32_t findOrAddNode(const Point& point);
    std::array<int64_t, 3> getKey(const Point& point) const;

    float m_tolerance;
    std::vector<Point> m_nodes;
    std::vector<Point> m_normals;
    std::vector<TreeTriangle> m_triangles;
    std::unordered_map<std::array<int64_t, 3>, std::vector<uint32_t>, KeyHash> m_grid;
};

/// Whether the triangle meets the axis-aligned box, by separating axes.
bool triangleBoxOverlap(const std::array<float, 3>& centre, const std::array<float, 3>& halfSize,
                        const std::array<std::array<float, 3>, 3>& triangle);

/// The point of the triangle that is closest to the point.
std::array<float, 3> closestPointOnTriangle(const std::array<std::array<float, 3>, 3>& triangle,
                                            const std::array<float, 3>& point);

} // namespace bv::orthogrid
