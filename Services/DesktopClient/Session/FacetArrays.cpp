/*
 * Turns flat JSON number arrays into nodes, triangles, edges and coordinate triples. Each reader
 * first copies its member into a vector of doubles through one shared helper, then cuts that
 * vector into fixed-size groups or, for edges, walks it with a moving position. Integers arrive as
 * doubles too, so triangles and edges check them before converting. Malformed input shortens the
 * result and raises no error here.
 */
#include "DesktopClient/Session/FacetArrays.h"

#include "BVCore/Json/JsonGetters.h"

namespace {

/// The numbers of the member, as far as they are numbers.
std::vector<double> numbers(const bv::JsonValue& action, std::string_view member)
{
    std::vector<double> values;
    const bv::JsonValue* array = action.IsObject() ? bv::json::find(action, member) : nullptr;
    if (!array || !array->IsArray())
        return values;
    values.reserve(array->Size());
    for (const bv::JsonValue& entry : array->GetArray()) {
        // Stops instead of skipping, since a skipped entry would shift all later numbers into the
        // wrong places of their groups.
        if (!entry.IsNumber())
            break;
        values.push_back(entry.GetDouble());
    }
    return values;
}

// The bound is 2^64 and must be tested before the cast, which is undefined for doubles out of
// range. NaN fails the first comparison, and 2.5 fails the last because it casts to 2.
bool isIndex(double value)
{
    return value >= 0 && value < 18446744073709551616.0 && value == static_cast<double>(static_cast<uint64_t>(value));
}

} // namespace

namespace FacetArrays {

std::vector<Geometry::Node> readNodes(const bv::JsonValue& action, std::string_view member)
{
    const std::vector<double> values = numbers(action, member);
    // Integer division drops an incomplete last group: 17 numbers give 2 nodes.
    std::vector<Geometry::Node> nodes(values.size() / 8);
    for (std::size_t index = 0; index < nodes.size(); ++index) {
        const double* group = &values[8 * index];
        nodes[index].setCoords(group[0], group[1], group[2]);
        nodes[index].setNormals(group[3], group[4], group[5]);
        nodes[index].setUVpar(group[6], group[7]);
    }
    return nodes;
}

std::list<Geometry::Triangle> readTriangles(const bv::JsonValue& action, std::string_view member, std::size_t nodeCount)
{
    const std::vector<double> values = numbers(action, member);
    std::list<Geometry::Triangle> triangles;
    if (values.size() <= 3)
        return triangles;
    for (std::size_t index = 0; index + 3 < values.size(); index += 4) {
        const double* group = &values[index];
        if (!isIndex(group[0]) || !isIndex(group[1]) || !isIndex(group[2]) || !isIndex(group[3]) ||
            group[0] >= double(nodeCount) || group[1] >= double(nodeCount) || group[2] >= double(nodeCount))
            continue;
        triangles.emplace_back(bv::UID(group[0]), bv::UID(group[1]), bv::UID(group[2]), bv::UID(group[3]));
    }
    return triangles;
}

std::list<Geometry::Edge> readEdges(const bv::JsonValue& action, std::string_view member)
{
    const std::vector<double> values = numbers(action, member);
    std::list<Geometry::Edge> edges;
    if (values.empty() || !isIndex(values[0]))
        return edges;
    std::size_t position = 1;
    // The announced count is only an upper limit; the checks inside end the loop when the numbers
    // run out.
    for (uint64_t edge = 0; edge < uint64_t(values[0]); ++edge) {
        if (position + 1 >= values.size() || !isIndex(values[position]) || !isIndex(values[position + 1]))
            break;
        const auto pointCount = uint64_t(values[position + 1]);
        // Dividing avoids the overflow that 3 * pointCount could have, and the check above keeps
        // the subtraction from wrapping. With 9 values and position 1, (9 - 1 - 2) / 3 allows 2
        // points.
        if (pointCount > (values.size() - position - 2) / 3)
            break;
        Geometry::Edge& added = edges.emplace_back();
        added.setFaceId(bv::UID(values[position]));
        added.setNpoints(static_cast<int>(pointCount));
        position += 2;
        for (uint64_t point = 0; point < pointCount; ++point, position += 3)
            added.setPoint(static_cast<int>(point), values[position], values[position + 1], values[position + 2]);
    }
    return edges;
}

std::vector<std::array<double, 3>> readTriples(const bv::JsonValue& action, std::string_view member)
{
    const std::vector<double> values = numbers(action, member);
    std::vector<std::array<double, 3>> triples(values.size() / 3);
    for (std::size_t index = 0; index < triples.size(); ++index)
        triples[index] = {values[3 * index], values[3 * index + 1], values[3 * index + 2]};
    return triples;
}

} // namespace FacetArrays
