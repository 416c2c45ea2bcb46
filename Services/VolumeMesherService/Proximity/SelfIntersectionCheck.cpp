/*
 * Builds a half-edge mesh from nodes and triangles given by their tags, and asks CGAL which of its
 * faces cross. Nodes go in first, since a triangle looks up its corners by tag. The yes-or-no test
 * and the list of crossings read the same mesh, and clearing replaces it by an empty one. Pairs
 * are searched for in double coordinates; only the crossings of the pairs found are constructed
 * exactly and then rounded.
 */
#include "VolumeMesherService/Proximity/SelfIntersectionCheck.h"

#include <CGAL/Cartesian_converter.h>
#include <CGAL/Exact_predicates_exact_constructions_kernel.h>
#include <CGAL/Exact_predicates_inexact_constructions_kernel.h>
#include <CGAL/Polygon_mesh_processing/self_intersections.h>
#include <CGAL/Surface_mesh.h>
#include <CGAL/intersections.h>

#include <algorithm>
#include <iterator>

namespace bv::tetMesher {

namespace {

using Kernel = CGAL::Epick;
using Point = Kernel::Point_3;
using Triangle = Kernel::Triangle_3;
using SurfaceMesh = CGAL::Surface_mesh<Point>;
using Face = SurfaceMesh::Face_index;
using Vertex = SurfaceMesh::Vertex_index;

/// The crossing of two triangles is constructed exactly: with rounded constructions, nearly parallel triangles
/// give points far off or not a number, on which the exact predicates inside the construction fail.
using ExactKernel = CGAL::Epeck;
using ToExact = CGAL::Cartesian_converter<Kernel, ExactKernel>;

/// The point that stands for the crossing of two triangles: the point itself, the middle of a segment, the centroid
/// of a triangle, or that of the corners of a polygon where two triangles overlap in one plane.
struct RepresentativePoint {
    using result_type = Point;
    static Point rounded(const ExactKernel::Point_3& point)
    {
        return {CGAL::to_double(point.x()), CGAL::to_double(point.y()), CGAL::to_double(point.z())};
    }
    Point operator()(const ExactKernel::Point_3& point) const { return rounded(point); }
    Point operator()(const ExactKernel::Segment_3& segment) const
    {
        return rounded(CGAL::midpoint(segment.source(), segment.target()));
    }
    Point operator()(const ExactKernel::Triangle_3& triangle) const
    {
        return rounded(CGAL::centroid(triangle.vertex(0), triangle.vertex(1), triangle.vertex(2)));
    }
    Point operator()(const std::vector<ExactKernel::Point_3>& polygon) const
    {
        double x = 0, y = 0, z = 0;
        for (const ExactKernel::Point_3& corner : polygon) {
            const Point point = rounded(corner);
            x += point.x();
            y += point.y();
            z += point.z();
        }
        // The mean of the corners, not of the area: (0,0,0), (2,0,0), (2,2,0) and (0,2,0) give
        // (1,1,0). The lower limit of 1 avoids a division by zero for an empty polygon.
        const double n = double(std::max<size_t>(polygon.size(), 1));
        return {x / n, y / n, z / n};
    }
};

} // namespace

struct SelfIntersectionCheck::Mesh {
    SurfaceMesh triangles;
    std::map<int, Vertex> nodes;
    // Filled only for faces that the mesh took, so its size is the triangle count.
    std::map<Face, int> faceElements;
    std::map<int, int> elementSurfaces;

    Triangle triangle(Face face) const
    {
        std::array<Point, 3> corners;
        size_t i = 0;
        for (Vertex vertex : CGAL::vertices_around_face(triangles.halfedge(face), triangles))
            if (i < 3)
                corners[i++] = triangles.point(vertex);
        return {corners[0], corners[1], corners[2]};
    }

    int surfaceOf(Face face) const { return elementSurfaces.at(faceElements.at(face)); }
};

SelfIntersectionCheck::SelfIntersectionCheck() : m_mesh(std::make_unique<Mesh>())
{}

SelfIntersectionCheck::~SelfIntersectionCheck() = default;

void SelfIntersectionCheck::addNode(int node, double x, double y, double z)
{
    // Triangles added before a tag is used again keep the earlier vertex, which stays in the mesh.
    m_mesh->nodes[node] = m_mesh->triangles.add_vertex(Point(x, y, z));
}

void SelfIntersectionCheck::addTriangle(int surface, int element, int node1, int node2, int node3)
{
    // An unknown node tag throws std::out_of_range here, before the mesh is changed.
    const auto vertex = [&](int node) { return m_mesh->nodes.at(node); };
    const Face face = m_mesh->triangles.add_face(vertex(node1), vertex(node2), vertex(node3));
    // The mesh refuses a face that would make it non-manifold. Leaving before the maps are filled
    // keeps them in step with the faces, so surfaceOf finds an entry for each face of a pair.
    if (face == SurfaceMesh::null_face())
        return;
    m_mesh->faceElements[face] = element;
    m_mesh->elementSurfaces[element] = surface;
}

bool SelfIntersectionCheck::hasSelfIntersections() const
{
    return CGAL::Polygon_mesh_processing::does_self_intersect(
        m_mesh->triangles, CGAL::parameters::vertex_point_map(get(CGAL::vertex_point, m_mesh->triangles)));
}

std::vector<IntersectionRecord> SelfIntersectionCheck::computeIntersections() const
{
    std::vector<std::pair<Face, Face>> pairs;
    CGAL::Polygon_mesh_processing::self_intersections(faces(m_mesh->triangles), m_mesh->triangles,
                                                      std::back_inserter(pairs));
    std::vector<IntersectionRecord> records;
    for (auto [first, second] : pairs) {
        // Puts the lower face index first, so the order of the two surfaces does not hang on how
        // CGAL reports the pair: (7, 3) becomes (3, 7).
        if (second < first)
            std::swap(first, second);
        const ToExact toExact;
        const auto crossing = CGAL::intersection(toExact(m_mesh->triangle(first)), toExact(m_mesh->triangle(second)));
        // A pair without a constructed crossing leaves no record, so the list can be shorter than
        // the pairs.
        if (!crossing)
            continue;
        const Point point = boost::apply_visitor(RepresentativePoint(), *crossing);
        records.emplace_back(point.x(), point.y(), point.z(), m_mesh->surfaceOf(first), m_mesh->surfaceOf(second));
    }
    return records;
}

void SelfIntersectionCheck::clear()
{
    m_mesh = std::make_unique<Mesh>();
}

size_t SelfIntersectionCheck::getTriangleCount() const
{
    return m_mesh->faceElements.size();
}

} // namespace bv::tetMesher
