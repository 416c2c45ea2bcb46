/*
 * Turns a stored gmsh text mesh into format 2.2 and reads surface nodes and triangles out of such
 * a text. A 2.x file is only checked and passed on, while a 4.x file is taken apart section by
 * section and written anew, with physical groups moved from the entities to the elements. The
 * surface readers expect version 2 text, such as the conversion returns. Whatever cannot be read
 * or solved on ends in an exception whose text tells the user why.
 */
#include "GetdpRunnerService/Mesh/MshConversion.h"

#include "BVModelEntities/TetMeshes/EntityMeshTet.h"

#include <algorithm>
#include <map>
#include <sstream>
#include <stdexcept>
#include <vector>

namespace bv::getdp {

namespace {

// Never returns, so functions with a result may end in a call to it.
[[noreturn]] void fail(const std::string& reason)
{
    throw std::runtime_error("The stored mesh file cannot be read: " + reason);
}

/// Nodes per element of the first-order types: line, triangle, tetrahedron and point.
int nodesOfType(int type)
{
    // The 0 for any other type is the sign on which the callers refuse the mesh.
    switch (type) {
    case 1: return 2;
    case 2: return 3;
    case 4: return 4;
    case 15: return 1;
    default: return 0;
    }
}

/// The order of gmsh's complete higher-order types of line, triangle and tetrahedron; 0 for any other type.
int orderOfType(int type)
{
    constexpr std::pair<int, int> orders[] = {{8, 2}, {9, 2}, {11, 2}, {26, 3}, {21, 3}, {29, 3}};
    const auto* found = std::ranges::find(orders, type, &std::pair<int, int>::first);
    // Only orders above 1 are in the table, so a first-order type also gives 0.
    return found == std::end(orders) ? 0 : found->second;
}

// The names are stored from index 0, so the order must lie between 1 and the number of names;
// refuseElementType checks this first.
std::string describeOrder(int order)
{
    return '"' + std::string(EntityMeshTet::elementOrders[order - 1]) + '"';
}

// Separates two cases. Type 11, a tetrahedron of order 2, can be cured by meshing again, and the
// message says how; type 5 has no order in the table and is refused as a kind that is not
// supported.
[[noreturn]] void refuseElementType(int type)
{
    const int order = orderOfType(type);
    if (order < 2 || order > static_cast<int>(EntityMeshTet::elementOrders.size()))
        fail("it holds elements of a kind that GetDP does not solve on (gmsh type " + std::to_string(type) + ")");
    throw std::runtime_error("The mesh is of \"Element order\" " + describeOrder(order) +
                             ", and GetDP solves on meshes of order " + describeOrder(1) +
                             " only: set the mesh's \"Element order\" to " + describeOrder(1) + " and mesh again");
}

// Takes the next token, across line breaks, and fails if there is none or if it does not parse as
// T. Callers also use it just to step over a value.
template <typename T>
T next(std::istream& in, const char* what)
{
    T value{};
    if (!(in >> value))
        fail(std::string("it ends early in ") + what);
    return value;
}

// Starts after the section's opening line and consumes the closing one, which is not part of the
// result. The closing line must match exactly, which is why convertToMsh22 removes carriage
// returns first.
std::string readSection(std::istream& in, const std::string& end)
{
    std::string text, line;
    while (std::getline(in, line)) {
        if (line == end)
            return text;
        text += line + "\n";
    }
    fail("the section before " + end + " does not end");
}

/// A 2.x file goes on as it is, once each of its elements is of a type that GetDP solves on and lists that type's
/// nodes: "number type tag-count tags... nodes...".
void checkElements22(std::istream& in)
{
    std::string line;
    while (std::getline(in, line)) {
        if (line != "$Elements") {
            // Other sections are stepped over whole, "$Nodes" up to "$EndNodes", so that their
            // contents are not searched for headers.
            if (line.starts_with('$') && !line.starts_with("$End"))
                readSection(in, "$End" + line.substr(1));
            continue;
        }
        std::istringstream section(readSection(in, "$EndElements"));
        const size_t count = next<size_t>(section, "$Elements");
        std::string element;
        // The count leaves the rest of its line unread; without this the first element would be an
        // empty line.
        std::getline(section, element);
        for (size_t e = 0; e < count; ++e) {
            // Elements are read line by line, so one with too few nodes cannot borrow numbers from
            // the next.
            if (!std::getline(section, element))
                fail("it ends early in $Elements");
            std::istringstream fields(element);
            next<std::string>(fields, "$Elements");
            const int type = next<int>(fields, "$Elements");
            const int nodesPerElement = nodesOfType(type);
            if (nodesPerElement == 0)
                refuseElementType(type);
            const size_t tags = next<size_t>(fields, "$Elements");
            std::string field;
            size_t rest = 0;
            while (fields >> field)
                ++rest;
            // In "7 4 2 1 5 10 11 12 13" the type is 4 with 2 tags, so six fields must follow the
            // tag count: two tags and four nodes.
            if (rest != tags + static_cast<size_t>(nodesPerElement))
                fail("element " + std::to_string(e + 1) + " of $Elements does not list the " +
                     std::to_string(nodesPerElement) + " nodes of its type");
        }
    }
}

} // namespace

namespace {

/// Calls `take(region, nodes)` for each triangle of the wanted surface regions, with its three nodes.
template <typename Take>
void forEachSurfaceTriangle(const std::string& msh22, const std::set<uint64_t>& regions, Take take)
{
    std::istringstream in(msh22);
    std::string line;
    // The empty body skips ahead to the elements. The stream is in a failed state afterwards only
    // if the header never came.
    while (std::getline(in, line) && line != "$Elements") {
    }
    if (!in)
        fail("it has no $Elements");
    const size_t count = next<size_t>(in, "$Elements");
    for (size_t e = 0; e < count; ++e) {
        next<uint64_t>(in, "$Elements");
        const int type = next<int>(in, "$Elements");
        const size_t tags = next<size_t>(in, "$Elements");
        // The first tag of a version 2 element is its physical group; an element without tags
        // counts as group 0.
        uint64_t physical = 0;
        for (size_t t = 0; t < tags; ++t) {
            const uint64_t tag = next<uint64_t>(in, "$Elements");
            if (t == 0)
                physical = tag;
        }
        const int corners = nodesOfType(type);
        if (corners == 0)
            refuseElementType(type);
        std::array<uint64_t, 3> triangle{};
        // All nodes are read, even those of elements that are not wanted, so that the stream
        // stands at the next element. Only three are kept, which is enough because only triangles
        // are passed on.
        for (int n = 0; n < corners; ++n) {
            const uint64_t node = next<uint64_t>(in, "$Elements");
            if (n < 3)
                triangle[static_cast<size_t>(n)] = node;
        }
        if (type == 2 && regions.contains(physical))
            take(physical, triangle);
    }
}

} // namespace

std::map<uint64_t, std::vector<uint64_t>> readSurfaceNodes(const std::string& msh22, const std::set<uint64_t>& regions)
{
    // A region without triangles gets no entry, so callers must not expect every region they asked
    // for.
    std::map<uint64_t, std::vector<uint64_t>> nodes;
    forEachSurfaceTriangle(msh22, regions, [&nodes](uint64_t region, const std::array<uint64_t, 3>& triangle) {
        nodes[region].insert(nodes[region].end(), triangle.begin(), triangle.end());
    });
    // Neighbouring triangles share nodes. Triangles 1 2 3 and 3 2 4 collect six numbers, which
    // sorting and removing repeats turn into 1 2 3 4; unique drops only adjacent repeats, so the
    // sort has to come first.
    for (auto& [region, list] : nodes) {
        std::ranges::sort(list);
        list.erase(std::unique(list.begin(), list.end()), list.end());
    }
    return nodes;
}

std::vector<std::array<uint64_t, 3>> readSurfaceTriangles(const std::string& msh22, uint64_t region)
{
    std::vector<std::array<uint64_t, 3>> triangles;
    // Triangles keep the order of the file and their nodes the order within each triangle.
    forEachSurfaceTriangle(msh22, {region},
                           [&triangles](uint64_t, const std::array<uint64_t, 3>& triangle) { triangles.push_back(triangle); });
    return triangles;
}

std::string convertToMsh22(const std::string& mesh)
{
    std::string text = mesh;
    // Lines are compared as a whole, so with Windows line ends even "$MeshFormat" would not be
    // recognised.
    std::erase(text, '\r');
    std::istringstream in(text);
    std::string line;
    if (!std::getline(in, line) || line != "$MeshFormat")
        fail("it is no gmsh mesh file");
    std::istringstream format(readSection(in, "$EndMeshFormat"));
    std::string version;
    int binary = 0;
    format >> version >> binary;
    if (binary != 0)
        fail("it is binary");
    // The text goes back unchanged except for the removed carriage returns, and only if all its
    // elements pass the check.
    if (version.starts_with("2.")) {
        checkElements22(in);
        return text;
    }
    if (!version.starts_with("4."))
        fail("format " + version + " is not known");

    std::string physicalNames;
    // Physical tags of each entity, by dimension and tag.
    std::map<std::pair<int, int>, std::vector<int>> physicals;
    std::ostringstream nodes, elements;
    size_t nodeCount = 0, elementCount = 0;

    while (std::getline(in, line)) {
        if (line == "$PhysicalNames") {
            physicalNames = readSection(in, "$EndPhysicalNames");
        } else if (line == "$Entities") {
            std::istringstream entities(readSection(in, "$EndEntities"));
            // The numbers of points, curves, surfaces and volumes, in this order.
            size_t counts[4];
            for (size_t& count : counts)
                count = next<size_t>(entities, "$Entities");
            for (int dimension = 0; dimension < 4; ++dimension) {
                for (size_t i = 0; i < counts[dimension]; ++i) {
                    const int tag = next<int>(entities, "$Entities");
                    // A point has three coordinates, the others six limits of their bounding box.
                    // None is used, but they must be read to reach the physical tags.
                    for (int c = 0; c < (dimension == 0 ? 3 : 6); ++c)
                        next<double>(entities, "$Entities");
                    std::vector<int>& tags = physicals[{dimension, tag}];
                    tags.resize(next<size_t>(entities, "$Entities"));
                    for (int& physical : tags)
                        physical = next<int>(entities, "$Entities");
                    if (dimension > 0) {
                        // The bounding entities are stepped over; their tags may be negative to
                        // show orientation, so they are read as int.
                        const size_t bounding = next<size_t>(entities, "$Entities");
                        for (size_t b = 0; b < bounding; ++b)
                            next<int>(entities, "$Entities");
                    }
                }
            }
        } else if (line == "$Nodes") {
            std::istringstream section(readSection(in, "$EndNodes"));
            const size_t blocks = next<size_t>(section, "$Nodes");
            // The total is kept for the header of the new section; the smallest and largest tag
            // after it are dropped.
            nodeCount = next<size_t>(section, "$Nodes");
            next<size_t>(section, "$Nodes");
            next<size_t>(section, "$Nodes");
            for (size_t block = 0; block < blocks; ++block) {
                const int dimension = next<int>(section, "$Nodes");
                next<int>(section, "$Nodes");
                const int parametric = next<int>(section, "$Nodes");
                const size_t count = next<size_t>(section, "$Nodes");
                // A block lists all its tags first and then all its coordinates, so the tags are
                // held back until each can be written in front of its own point.
                std::vector<std::string> tags(count);
                for (std::string& tag : tags)
                    tag = next<std::string>(section, "$Nodes");
                // Parametric nodes carry one more value per dimension: on a surface five are read
                // and the first three written.
                const int values = 3 + (parametric ? dimension : 0);
                for (const std::string& tag : tags) {
                    nodes << tag;
                    for (int v = 0; v < values; ++v) {
                        // Coordinates are passed on as text, so the conversion does not round
                        // them.
                        const std::string value = next<std::string>(section, "$Nodes");
                        if (v < 3)
                            nodes << ' ' << value;
                    }
                    nodes << '\n';
                }
            }
        } else if (line == "$Elements") {
            std::istringstream section(readSection(in, "$EndElements"));
            const size_t blocks = next<size_t>(section, "$Elements");
            // The total and the tag range are dropped, because the elements are counted and
            // numbered afresh below.
            for (int i = 0; i < 3; ++i)
                next<size_t>(section, "$Elements");
            for (size_t block = 0; block < blocks; ++block) {
                const int dimension = next<int>(section, "$Elements");
                const int entity = next<int>(section, "$Elements");
                const int type = next<int>(section, "$Elements");
                const size_t count = next<size_t>(section, "$Elements");
                const int nodesPerElement = nodesOfType(type);
                if (nodesPerElement == 0)
                    refuseElementType(type);
                // The groups come from $Entities, which therefore has to stand before $Elements.
                // An entity without a physical group gives an empty list, and its elements are
                // read but not written.
                const std::vector<int>& groups = physicals[{dimension, entity}];
                // A triangle 10 11 12 on entity 5 with groups 1 and 2 becomes "1 2 2 1 5 10 11 12"
                // and "2 2 2 2 5 10 11 12": new number, type, two tags, group, entity and nodes.
                for (size_t e = 0; e < count; ++e) {
                    next<std::string>(section, "$Elements");
                    std::string corners;
                    for (int n = 0; n < nodesPerElement; ++n)
                        corners += ' ' + next<std::string>(section, "$Elements");
                    // Version 2 lists an element once for each physical group that it belongs to.
                    for (const int group : groups)
                        elements << ++elementCount << ' ' << type << " 2 " << group << ' ' << entity << corners << '\n';
                }
            }
        } else if (line.starts_with('$') && !line.starts_with("$End")) {
            // Sections with no use here are read to their end and left out of the result.
            readSection(in, "$End" + line.substr(1));
        }
    }

    // Put together only now, because the element count stands before the elements and is known
    // only after the last of them.
    std::ostringstream out;
    out << "$MeshFormat\n2.2 0 8\n$EndMeshFormat\n";
    if (!physicalNames.empty())
        out << "$PhysicalNames\n" << physicalNames << "$EndPhysicalNames\n";
    out << "$Nodes\n" << nodeCount << '\n' << nodes.str() << "$EndNodes\n";
    out << "$Elements\n" << elementCount << '\n' << elements.str() << "$EndElements\n";
    return out.str();
}

} // namespace bv::getdp
