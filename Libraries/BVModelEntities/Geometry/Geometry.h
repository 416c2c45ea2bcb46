#pragma once

#include "BVCore/Types/UID.h"
#include "BVDataStorage/Bson/Document.h"
#include "BVModelEntities/Export.h"

#include <array>
#include <map>
#include <vector>

/// The plain records of a tessellation, and their stored forms. Indices are not checked.
namespace Geometry {

class Point {
public:
    Point() = default;
    Point(double x, double y, double z) : m_x(x), m_y(y), m_z(z) {}

    double getX() const { return m_x; }
    double getY() const { return m_y; }
    double getZ() const { return m_z; }
    void setCoord(double x, double y, double z) { *this = {x, y, z}; }

    bool operator==(const Point&) const = default;

private:
    double m_x = 0;
    double m_y = 0;
    double m_z = 0;
};

/// A point of a surface, with the normal and the surface parameters there.
class Node {
public:
    double getCoord(int axis) const { return m_coords[axis]; }
    void setX(double x) { m_coords[0] = x; }
    void setY(double y) { m_coords[1] = y; }
    void setZ(double z) { m_coords[2] = z; }
    void setCoords(double x, double y, double z) { m_coords = {x, y, z}; }

    double getNormal(int axis) const { return m_normal[axis]; }
    void setNx(double x) { m_normal[0] = x; }
    void setNy(double y) { m_normal[1] = y; }
    void setNz(double z) { m_normal[2] = z; }
    void setNormals(double x, double y, double z) { m_normal = {x, y, z}; }

    double getUVpar(int index) const { return m_parameters[index]; }
    void setU(double u) { m_parameters[0] = u; }
    void setV(double v) { m_parameters[1] = v; }
    void setUVpar(double u, double v) { m_parameters = {u, v}; }

    bool operator==(const Node&) const = default;

private:
    std::array<double, 3> m_coords{};
    std::array<double, 3> m_normal{};
    std::array<double, 2> m_parameters{};
};

/// Three positions in a vector of nodes.
class Triangle {
public:
    Triangle() = default;
    Triangle(bv::UID node1, bv::UID node2, bv::UID node3, bv::UID faceId)
        : m_nodes{node1, node2, node3}, m_faceId(faceId)
    {}

    bv::UID getNode(int corner) const { return m_nodes[corner]; }
    void setNodes(bv::UID node1, bv::UID node2, bv::UID node3) { m_nodes = {node1, node2, node3}; }
    bv::UID getFaceId() const { return m_faceId; }
    void setFaceId(bv::UID faceId) { m_faceId = faceId; }

    bool operator==(const Triangle&) const = default;

private:
    std::array<bv::UID, 3> m_nodes{};
    bv::UID m_faceId = 0;
};

/// A polyline on the border of a face.
class Edge {
public:
    int getNpoints() const { return static_cast<int>(m_points.size()); }
    /// Puts all points at the origin. Throws for a negative count.
    void setNpoints(int count) { m_points.assign(static_cast<size_t>(count), Point()); }

    const std::vector<Point>& getPoints() const { return m_points; }
    Point& getPoint(int index) { return m_points[index]; }
    const Point& getPoint(int index) const { return m_points[index]; }
    void setPoint(int index, double x, double y, double z) { m_points[index] = {x, y, z}; }

    bv::UID getFaceId() const { return m_faceId; }
    void setFaceId(bv::UID faceId) { m_faceId = faceId; }

    bool operator==(const Edge&) const = default;

private:
    std::vector<Point> m_points;
    bv::UID m_faceId = 0;
};

using FaceNames = std::map<bv::UID, std::string>;

/// Documents of parallel arrays, with one entry for each record.
BV_MODEL_ENTITIES_EXPORT bv::bson::Document getBSON(const std::vector<Node>& nodes);
BV_MODEL_ENTITIES_EXPORT bv::bson::Document getBSON(const std::list<Triangle>& triangles);
BV_MODEL_ENTITIES_EXPORT bv::bson::Document getBSON(const std::list<Edge>& edges);
BV_MODEL_ENTITIES_EXPORT bv::bson::Document getBSON(const FaceNames& names);

/// Nodes are replaced; the others are added to what is there. An array that is missing, mistyped or of the wrong
/// length throws bson::Exception, and nothing is changed.
BV_MODEL_ENTITIES_EXPORT void readBSON(bv::bson::View document, std::vector<Node>& nodes);
BV_MODEL_ENTITIES_EXPORT void readBSON(bv::bson::View document, std::list<Triangle>& triangles);
BV_MODEL_ENTITIES_EXPORT void readBSON(bv::bson::View document, std::list<Edge>& edges);
BV_MODEL_ENTITIES_EXPORT void readBSON(bv::bson::View document, FaceNames& names);

} // namespace Geometry
