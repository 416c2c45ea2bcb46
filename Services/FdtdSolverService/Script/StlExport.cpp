/*
 * Turns a shape's facets into an STL file whose surface lies slightly outside the given one, tells
 * whether such a surface is closed, and finds the mesh line nearest to a coordinate. Writing goes
 * in stages: nodes closer than a tolerance are welded to identical coordinates, the nodes at each
 * place are moved outward together, and the triangles are then written from the moved nodes. The
 * edge count welds with the same 1e-9 tolerance, so it judges the joints that the file will have.
 * No state is kept between calls; welding and offsetting change the caller's vector, while
 * counting and writing work on copies.
 */
#include "FdtdSolverService/Script/StlExport.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <fstream>
#include <map>
#include <stdexcept>

namespace bv::fdtd::stlExport {

namespace {

using Vector = std::array<double, 3>;

Vector position(const Geometry::Node& node)
{
    return {node.getCoord(0), node.getCoord(1), node.getCoord(2)};
}

Vector normal(const Geometry::Node& node)
{
    return {node.getNormal(0), node.getNormal(1), node.getNormal(2)};
}

double dot(const Vector& a, const Vector& b)
{
    return a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
}

double length(const Vector& a)
{
    return std::hypot(a[0], a[1], a[2]);
}

// Follows parents up to the entry that is its own parent, and shortens the chain on the way by
// pointing entries at their grandparents. It therefore changes the table even though it only
// answers a question.
size_t findRoot(std::vector<size_t>& parent, size_t index)
{
    while (parent[index] != index) {
        parent[index] = parent[parent[index]];
        index = parent[index];
    }
    return index;
}

} // namespace

// Joins nodes transitively: at tolerance 1, nodes at x = 0, 0.9 and 1.8 all end at 0, though the
// outer two are 1.8 apart. Node count and order stay as they are, so triangle indices remain
// valid. The result counts every node joined to an earlier one, including those that already
// coincided with it.
size_t weldNodes(std::vector<Geometry::Node>& nodes, double tolerance)
{
    if (!std::isfinite(tolerance) || tolerance <= 0)
        throw std::invalid_argument("Invalid merge tolerance");
    for (const Geometry::Node& node : nodes) {
        for (int axis = 0; axis < 3; ++axis) {
            if (!std::isfinite(node.getCoord(axis)))
                throw std::invalid_argument("Non-finite node coordinate");
        }
    }
    if (nodes.size() < 2)
        return 0;

    // A hash grid of cells twice the tolerance wide: a node need only be compared with those of the 27 cells about
    // its own.
    const Vector origin = position(nodes.front());
    using Key = std::array<int64_t, 3>;
    std::map<Key, std::vector<size_t>> cells;
    std::vector<size_t> parent(nodes.size());
    for (size_t index = 0; index < parent.size(); ++index)
        parent[index] = index;

    for (size_t a = 0; a < nodes.size(); ++a) {
        const Vector here = position(nodes[a]);
        Key key{};
        for (int axis = 0; axis < 3; ++axis) {
            const double t = ((here[axis] - origin[axis]) / tolerance) * 0.5;
            // The limit keeps the cast to int64_t in range and the cell numbers exact in a double.
            // Rounding is by floor, as truncation would make the cell around zero twice as wide:
            // at tolerance 1, an offset of -3 gives t = -1.5 and cell -2.
            if (!std::isfinite(t) || std::abs(t) > 1e14)
                throw std::out_of_range("Coordinate span too large for tolerance");
            key[axis] = static_cast<int64_t>(std::floor(t));
        }
        for (int64_t dx = -1; dx <= 1; ++dx) {
            for (int64_t dy = -1; dy <= 1; ++dy) {
                for (int64_t dz = -1; dz <= 1; ++dz) {
                    const auto cell = cells.find({key[0] + dx, key[1] + dy, key[2] + dz});
                    if (cell == cells.end())
                        continue;
                    for (const size_t other : cell->second) {
                        const size_t rootA = findRoot(parent, a);
                        const size_t rootO = findRoot(parent, other);
                        const Vector there = position(nodes[other]);
                        // The smaller index becomes the root, so a group takes the place of its
                        // first node in the list, whatever the order of the joins.
                        if (rootA != rootO &&
                            std::hypot(here[0] - there[0], here[1] - there[1], here[2] - there[2]) <= tolerance)
                            parent[std::max(rootA, rootO)] = std::min(rootA, rootO);
                    }
                }
            }
        }
        // Entered only after the search, so a node meets just the earlier ones: each pair is
        // compared at most once and no node with itself.
        cells[key].push_back(a);
    }

    size_t moved = 0;
    for (size_t index = 0; index < nodes.size(); ++index) {
        const size_t root = findRoot(parent, index);
        if (root != index) {
            // Coordinates change only after all the joins, so distances were measured between
            // original places. Roots stay put, which makes the members exact copies that can serve
            // as map keys.
            nodes[index].setCoords(nodes[root].getCoord(0), nodes[root].getCoord(1), nodes[root].getCoord(2));
            ++moved;
        }
    }
    return moved;
}

// Expects normals that point out of the body; their length does not matter. Nodes are already
// welded when a bad normal or direction throws, so the vector may be left changed.
void offsetNodesOutward(std::vector<Geometry::Node>& nodes, double tolerance, double clearance)
{
    if (!std::isfinite(clearance) || clearance <= 0)
        throw std::invalid_argument("Invalid PEC clearance");
    weldNodes(nodes, tolerance);

    struct Group {
        std::vector<size_t> nodes;
        std::vector<Vector> normals;
    };
    // Grouping by exact coordinates works only because of the welding before it. All nodes of a
    // group get the same new place, so the surface does not tear where faces meet.
    std::map<Vector, Group> groups;
    for (size_t index = 0; index < nodes.size(); ++index) {
        Vector direction = normal(nodes[index]);
        const double size = length(direction);
        if (!std::isfinite(size) || size <= 1e-15)
            throw std::runtime_error("Invalid node normal");
        for (double& component : direction)
            component /= size;
        Group& group = groups[position(nodes[index])];
        group.nodes.push_back(index);
        // Nearly parallel normals count once. Otherwise a flat face that repeats a node several
        // times would pull the averaged direction towards itself.
        if (std::ranges::none_of(group.normals,
                                 [&](const Vector& known) { return dot(known, direction) > 0.9999999999; }))
            group.normals.push_back(direction);
    }

    for (const auto& [place, group] : groups) {
        Vector sum{};
        for (const Vector& direction : group.normals) {
            for (int axis = 0; axis < 3; ++axis)
                sum[axis] += direction[axis];
        }
        // Opposed normals, as on the two sides of a sheet without thickness, cancel here and leave
        // no direction to move in.
        const double size = length(sum);
        if (!std::isfinite(size) || size <= 1e-12)
            throw std::runtime_error("Cannot determine outward direction");
        const Vector d{sum[0] / size, sum[1] / size, sum[2] / size};
        // The node must clear the plane of every face that meets here, so it moves farther where the faces meet at
        // an angle: by clearance / cos of the largest angle to the averaged direction.
        double smallest = 1;
        for (const Vector& direction : group.normals)
            smallest = std::min(smallest, dot(d, direction));
        // Zero or less means that the averaged direction does not lead out of one of the faces;
        // the small positive bound also keeps the move below 1000 times the clearance. At a cube's
        // corner the cosine is 0.577, so the node moves 1.732 clearances along the diagonal, which
        // is one clearance along each axis.
        if (smallest <= 0.001)
            throw std::runtime_error("Ambiguous outward direction at mesh node");
        const double distance = clearance / smallest;
        for (const size_t index : group.nodes)
            nodes[index].setCoords(place[0] + distance * d[0], place[1] + distance * d[1], place[2] + distance * d[2]);
    }
}

// Counts the edges used by an odd number of triangles. A tetrahedron has six edges used twice and
// gives 0; without one of its triangles it gives 3. An empty list also gives 0, so a caller must
// test for that separately.
size_t countOpenEdges(const std::vector<Geometry::Node>& facetNodes, const std::list<Geometry::Triangle>& triangles)
{
    // A tessellation repeats a node for each face that meets there; the surface is closed across them. They are welded
    // as the file is written.
    std::vector<Geometry::Node> nodes = facetNodes;
    weldNodes(nodes, 1e-9);
    std::map<Vector, size_t> places;
    std::vector<size_t> place(nodes.size());
    // A place seen before keeps its number, and a new one gets the next free number, since the
    // size is read before the insertion.
    for (size_t index = 0; index < nodes.size(); ++index)
        place[index] = places.emplace(position(nodes[index]), places.size()).first->second;

    std::map<std::pair<size_t, size_t>, size_t> edges;
    for (const Geometry::Triangle& triangle : triangles) {
        std::array<size_t, 3> corners{};
        bool known = true;
        for (int corner = 0; corner < 3; ++corner) {
            const UID index = triangle.getNode(corner);
            known = known && index < nodes.size();
            corners[corner] = known ? place[index] : 0;
        }
        // A triangle with two corners at one place would add an edge from that place to itself,
        // which would count as open. One with an index out of range is left out whole, so the
        // edges it should have closed can show up as open.
        if (!known || corners[0] == corners[1] || corners[1] == corners[2] || corners[2] == corners[0])
            continue;
        // Ordering the two ends makes neighbours that run along an edge in opposite directions
        // count the same edge.
        for (int corner = 0; corner < 3; ++corner)
            ++edges[std::minmax(corners[corner], corners[(corner + 1) % 3])];
    }
    return static_cast<size_t>(std::ranges::count_if(edges, [](const auto& edge) { return edge.second % 2 != 0; }));
}

// Returns false if the file cannot be opened or written, or if a triangle names a missing node; in
// that last case an incomplete file stays behind. Faults in nodes, normals or step width throw
// instead, before the file is opened, so an earlier file at the path is then untouched.
bool writeFacetsAsSTL(const std::vector<Geometry::Node>& facetNodes, const std::list<Geometry::Triangle>& triangles,
                      double smallestStepWidth, const std::filesystem::path& path)
{
    std::vector<Geometry::Node> nodes = facetNodes;
    offsetNodesOutward(nodes, 1e-9, smallestStepWidth * 0.001);

    std::ofstream file(path, std::ios::trunc);
    if (!file)
        return false;
    // Keeps the decimal point and leaves out digit grouping even if the program's global locale
    // writes numbers otherwise.
    file.imbue(std::locale::classic());
    file.setf(std::ios::scientific, std::ios::floatfield);
    file.precision(9);
    file << "solid shape\n";
    for (const Geometry::Triangle& triangle : triangles) {
        std::array<Vector, 3> corners;
        for (int corner = 0; corner < 3; ++corner) {
            const UID index = triangle.getNode(corner);
            if (index >= nodes.size())
                return false;
            corners[corner] = position(nodes[index]);
        }
        const Vector u{corners[1][0] - corners[0][0], corners[1][1] - corners[0][1], corners[1][2] - corners[0][2]};
        const Vector v{corners[2][0] - corners[0][0], corners[2][1] - corners[0][1], corners[2][2] - corners[0][2]};
        Vector n{u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2], u[0] * v[1] - u[1] * v[0]};
        // The normal follows from the order of the moved corners, not from the nodes' own normals.
        // A triangle without area is still written, with a zero normal, as dividing by its length
        // would give NaN.
        if (const double size = length(n); size > 0) {
            for (double& component : n)
                component /= size;
        }
        file << "  facet normal " << n[0] << ' ' << n[1] << ' ' << n[2] << "\n    outer loop\n";
        for (const Vector& corner : corners)
            file << "      vertex " << corner[0] << ' ' << corner[1] << ' ' << corner[2] << '\n';
        file << "    endloop\n  endfacet\n";
    }
    file << "endsolid mesh\n";
    // Closing flushes the buffer, so a write that fails only at the end, as on a full disk, still
    // shows in the state returned.
    file.close();
    return static_cast<bool>(file);
}

double snapToNearestMeshLine(double coordinate, const std::vector<double>& lines)
{
    if (lines.empty())
        throw std::invalid_argument("Mesh line vector is empty");
    const auto above = std::ranges::lower_bound(lines, coordinate);
    if (above == lines.begin())
        return lines.front();
    if (above == lines.end())
        return lines.back();
    const double a = *above;
    const double b = *(above - 1);
    return a - coordinate >= coordinate - b ? b : a;
}

} // namespace bv::fdtd::stlExport
