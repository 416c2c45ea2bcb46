/*
 * Converts nodes, triangles, edges and face names between lists of records and BSON documents that
 * hold one array for each member. Writing runs appendColumn once for each array. Reading first
 * fetches all arrays through readColumn, which insists on a common length, and only then touches
 * the caller's container. The order of entries ties the arrays together: position i in each
 * belongs to the same record.
 */
#include "BVModelEntities/Geometry/Geometry.h"

#include "BVDataStorage/Bson/Builder.h"

namespace Geometry {

namespace {

// These keys are indexed by axis, parameter or corner. Writing and reading share them, so a
// changed name affects both, and documents stored under the old name no longer match.
constexpr const char* c_coordKeys[] = {"CoordX", "CoordY", "CoordZ"};
constexpr const char* c_normalKeys[] = {"NormalX", "NormalY", "NormalZ"};
constexpr const char* c_parameterKeys[] = {"ParamU", "ParamV"};
constexpr const char* c_cornerKeys[] = {"Node1", "Node2", "Node3"};
constexpr const char* c_pointKeys[] = {"PointX", "PointY", "PointZ"};

// Calls get for each record in order, so columns made from the same unchanged records line up. No
// records give an empty array, not a missing one.
template <class Records, class Get>
void appendColumn(bv::bson::Builder& document, const char* key, const Records& records, const Get& get)
{
    bv::bson::ArrayBuilder column;
    for (const auto& record : records)
        column.append(get(record));
    document.append(key, column);
}

// The callers use one index for several columns, so a shorter array would be read past its end.
// The length is therefore checked here, before any record is built.
template <class T>
std::vector<T> readColumn(bv::bson::View document, const char* key, size_t length)
{
    auto column = document[key].get<std::vector<T>>();
    if (column.size() != length) {
        throw bv::bson::Exception(std::string("The array \"") + key + "\" has " + std::to_string(column.size()) +
                                  " entries instead of " + std::to_string(length));
    }
    return column;
}

// Count follows from the key array, so three keys give three columns, and the structured bindings
// of the callers must name just as many.
template <class T, size_t Count>
std::array<std::vector<T>, Count> readColumns(bv::bson::View document, const char* const (&keys)[Count], size_t length)
{
    std::array<std::vector<T>, Count> columns;
    for (size_t index = 0; index < Count; ++index)
        columns[index] = readColumn<T>(document, keys[index], length);
    return columns;
}

} // namespace

bv::bson::Document getBSON(const std::vector<Node>& nodes)
{
    bv::bson::Builder document;
    for (int axis = 0; axis < 3; ++axis)
        appendColumn(document, c_coordKeys[axis], nodes, [axis](const Node& node) { return node.getCoord(axis); });
    for (int axis = 0; axis < 3; ++axis)
        appendColumn(document, c_normalKeys[axis], nodes, [axis](const Node& node) { return node.getNormal(axis); });
    for (int axis = 0; axis < 2; ++axis)
        appendColumn(document, c_parameterKeys[axis], nodes, [axis](const Node& node) { return node.getUVpar(axis); });
    return document.extract();
}

void readBSON(bv::bson::View document, std::vector<Node>& nodes)
{
    // The first coordinate array sets the number of nodes, and the other seven arrays must match
    // it.
    const size_t count = document[c_coordKeys[0]].getArray().count();
    const auto [x, y, z] = readColumns<double>(document, c_coordKeys, count);
    const auto [nx, ny, nz] = readColumns<double>(document, c_normalKeys, count);
    const auto [u, v] = readColumns<double>(document, c_parameterKeys, count);
    // Resizing waits until every column has been read, so an exception leaves the old nodes alone.
    // The loop then overwrites all values of the nodes that were there before.
    nodes.resize(count);
    for (size_t index = 0; index < count; ++index) {
        nodes[index].setCoords(x[index], y[index], z[index]);
        nodes[index].setNormals(nx[index], ny[index], nz[index]);
        nodes[index].setUVpar(u[index], v[index]);
    }
}

bv::bson::Document getBSON(const std::list<Triangle>& triangles)
{
    bv::bson::Builder document;
    for (int corner = 0; corner < 3; ++corner) {
        appendColumn(document, c_cornerKeys[corner], triangles,
                     [corner](const Triangle& triangle) { return triangle.getNode(corner); });
    }
    appendColumn(document, "faceID", triangles, [](const Triangle& triangle) { return triangle.getFaceId(); });
    return document.extract();
}

void readBSON(bv::bson::View document, std::list<Triangle>& triangles)
{
    // The face ids set the number of triangles, and the three corner arrays must have the same
    // length.
    const auto faces = document["faceID"].get<std::vector<bv::UID>>();
    const auto [first, second, third] = readColumns<bv::UID>(document, c_cornerKeys, faces.size());
    for (size_t index = 0; index < faces.size(); ++index)
        triangles.emplace_back(first[index], second[index], third[index], faces[index]);
}

bv::bson::Document getBSON(const std::list<Edge>& edges)
{
    // The points of all edges go into one run, and firstPoints notes where each edge starts. Edges
    // with 3 and 2 points give the counts 3 and 2 and the starts 0 and 3.
    std::vector<Point> points;
    std::vector<uint64_t> firstPoints;
    for (const Edge& edge : edges) {
        firstPoints.push_back(points.size());
        points.insert(points.end(), edge.getPoints().begin(), edge.getPoints().end());
    }

    bv::bson::Builder document;
    appendColumn(document, c_pointKeys[0], points, [](const Point& point) { return point.getX(); });
    appendColumn(document, c_pointKeys[1], points, [](const Point& point) { return point.getY(); });
    appendColumn(document, c_pointKeys[2], points, [](const Point& point) { return point.getZ(); });
    appendColumn(document, "NumberPoints", edges, [](const Edge& edge) { return edge.getNpoints(); });
    // Reading does not use this array, as it gets the same starts by adding up the counts.
    document.append("PointIndex", firstPoints);
    appendColumn(document, "faceID", edges, [](const Edge& edge) { return edge.getFaceId(); });
    return document.extract();
}

void readBSON(bv::bson::View document, std::list<Edge>& edges)
{
    const auto counts = document["NumberPoints"].get<std::vector<uint32_t>>();
    const auto faces = readColumn<bv::UID>(document, "faceID", counts.size());
    // The coordinate arrays hold the points of all edges, so their length must be the sum of the
    // counts: 5 for the counts 3 and 2.
    size_t pointCount = 0;
    for (const uint32_t count : counts)
        pointCount += count;
    const auto [x, y, z] = readColumns<double>(document, c_pointKeys, pointCount);

    // Runs on across the edges instead of restarting: with the counts 3 and 2 the first edge takes
    // the points 0 to 2 and the second 3 and 4.
    size_t next = 0;
    for (size_t index = 0; index < counts.size(); ++index) {
        Edge& edge = edges.emplace_back();
        edge.setFaceId(faces[index]);
        // The points must exist before setPoint, which assigns to an existing position and does
        // not grow the edge.
        edge.setNpoints(static_cast<int>(counts[index]));
        for (int point = 0; point < edge.getNpoints(); ++point, ++next)
            edge.setPoint(point, x[next], y[next], z[next]);
    }
}

bv::bson::Document getBSON(const FaceNames& names)
{
    bv::bson::Builder document;
    appendColumn(document, "FaceID", names, [](const auto& entry) { return entry.first; });
    // The view refers to the string in the map, so the name is not copied just to be appended.
    appendColumn(document, "FaceName", names, [](const auto& entry) { return std::string_view(entry.second); });
    return document.extract();
}

void readBSON(bv::bson::View document, FaceNames& names)
{
    const auto faces = document["FaceID"].get<std::vector<bv::UID>>();
    const auto texts = readColumn<std::string>(document, "FaceName", faces.size());
    // A face that already has a name gets the new one, and if an id occurs twice in the document,
    // the later name stays.
    for (size_t index = 0; index < faces.size(); ++index)
        names[faces[index]] = texts[index];
}

} // namespace Geometry
