#pragma once

#include "BVCADEntities/Export.h"
#include "BVModelEntities/Geometry/BoundingBox.h"
#include "BVModelEntities/Geometry/Geometry.h"

class EntityBrep;
class EntityGeometry;
class TopoDS_Face;
class TopoDS_Shape;

namespace bv {

/// Operations on shapes, points and triangles. A pointer to doubles is a point or a vector of three coordinates.
class BV_CAD_ENTITIES_EXPORT GeometryOperations {
public:
    /// The lower and upper bound of a bin, and how many values fall into it.
    using HistogramBin = std::pair<std::pair<double, double>, int>;

    GeometryOperations() = delete;

    /// Appends a tessellation that stays within the deflection of the shape, with normals that point out of the body.
    /// Faces are numbered from 0 in the order in which TopExp_Explorer visits them, and take their names from the Brep
    /// entity if there is one. False, with a line in the errors, when a node has no normal.
    ///
    /// The triangulation stays on the shape's faces, so no other thread may use them meanwhile.
    static bool facetEntity(TopoDS_Shape& shape, const EntityBrep* brep, double deflection,
                            std::vector<Geometry::Node>& nodes, std::list<Geometry::Triangle>& triangles,
                            std::list<Geometry::Edge>& edges, Geometry::FaceNames& faceNames, std::string& errors);

    /// Of those bodies that have a box.
    static BoundingBox getBoundingBox(const std::list<EntityGeometry*>& bodies);
    /// The larger principal curvature, without its sign, in the middle of the surface's parameter range.
    static double getMaximumFaceCurvature(const TopoDS_Face& face);
    /// Equal bins from the smallest to the largest value, or one bin where those are practically equal.
    static std::vector<HistogramBin> getCurvatureRadiusHistogram(const std::list<double>& values, int binCount);

    static void calculateCrossProduct(const double* u, const double* v, double* result);
    static double calculateDotProduct(const double* u, const double* v);
    /// Positive on the side to which (b - a) x (c - a) points; 0 when the three points lie on a line.
    static double calculateDistancePointToPlane(const double* p, const double* a, const double* b, const double* c);
    /// Whether the two points lie on the same side of the line through a and b. A point on the line does.
    static bool SameSide(const double* p1, const double* p2, const double* a, const double* b);
    /// The tolerance is for the distance from the triangle's plane. Edges and corners count as inside.
    static bool checkPointInTriangle(double x, double y, double z, const double* a, const double* b, const double* c,
                                     double tolerance);
};

} // namespace bv
