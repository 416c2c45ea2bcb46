/*
 * Stateless calculations on bodies, faces and triangles. The vector functions read three doubles
 * from each pointer and compute with gp_XYZ. The triangle test combines two of them: the distance
 * from the plane, then one same-side test for each edge.
 */
#include "BVCADEntities/Shapes/GeometryOperations.h"

#include "BVCADEntities/Shapes/EntityGeometry.h"

#include <BRepAdaptor_Surface.hxx>
#include <BRepLProp_SLProps.hxx>

#include <algorithm>

namespace bv {

namespace {

gp_XYZ toXYZ(const double* coordinates)
{
    return {coordinates[0], coordinates[1], coordinates[2]};
}

} // namespace

BoundingBox GeometryOperations::getBoundingBox(const std::list<EntityGeometry*>& bodies)
{
    BoundingBox box;
    for (EntityGeometry* body : bodies) {
        double xmin = 0, xmax = 0, ymin = 0, ymax = 0, zmin = 0, zmax = 0;
        if (body->getEntityBox(xmin, xmax, ymin, ymax, zmin, zmax))
            box.extend(xmin, xmax, ymin, ymax, zmin, zmax);
    }
    return box;
}

double GeometryOperations::getMaximumFaceCurvature(const TopoDS_Face& face)
{
    // Without the restriction the range is that of the whole surface, so its middle may lie
    // outside a trimmed face.
    const BRepAdaptor_Surface surface(face, /*restriction*/ false);
    BRepLProp_SLProps local(surface, /*derivatives*/ 2, /*resolution*/ 1e-5);
    local.SetParameters(0.5 * surface.FirstUParameter() + 0.5 * surface.LastUParameter(),
                        0.5 * surface.FirstVParameter() + 0.5 * surface.LastVParameter());
    // A cylinder of radius 2 has the curvatures 0 and 0.5 in size, which gives 0.5.
    return local.IsCurvatureDefined() ? std::max(std::abs(local.MaxCurvature()), std::abs(local.MinCurvature())) : 0.0;
}

std::vector<GeometryOperations::HistogramBin>
GeometryOperations::getCurvatureRadiusHistogram(const std::list<double>& values, int binCount)
{
    if (values.empty())
        return {};
    const auto [min, max] = std::ranges::minmax(values);
    // This also keeps the width below from being 0, by which the values are divided.
    if (max - min < 1e-6 || binCount < 1)
        return {{{min, max}, static_cast<int>(values.size())}};

    const double width = (max - min) / binCount;
    std::vector<HistogramBin> bins;
    for (int index = 0; index < binCount; ++index)
        bins.push_back({{min + index * width, min + (index + 1) * width}, 0});
    for (const double value : values)
        ++bins[std::clamp(static_cast<int>((value - min) / width), 0, binCount - 1)].second;
    return bins;
}

void GeometryOperations::calculateCrossProduct(const double* u, const double* v, double* result)
{
    // The product is complete before it is written, so the result may be the same array as u or v.
    toXYZ(u).Crossed(toXYZ(v)).Coord(result[0], result[1], result[2]);
}

double GeometryOperations::calculateDotProduct(const double* u, const double* v)
{
    return toXYZ(u).Dot(toXYZ(v));
}

double GeometryOperations::calculateDistancePointToPlane(const double* p, const double* a, const double* b,
                                                         const double* c)
{
    const gp_XYZ normal = (toXYZ(b) - toXYZ(a)).Crossed(toXYZ(c) - toXYZ(a));
    const double length = normal.Modulus();
    // For a = (0, 0, 0), b = (1, 0, 0) and c = (0, 1, 0) the normal is (0, 0, 1), so p = (0, 0, 3)
    // gives 3 and (0, 0, -3) gives -3.
    return length > 0.0 ? (toXYZ(p) - toXYZ(a)).Dot(normal) / length : 0.0;
}

bool GeometryOperations::SameSide(const double* p1, const double* p2, const double* a, const double* b)
{
    const gp_XYZ line = toXYZ(b) - toXYZ(a);
    // The cross products point the same way for points on the same side, and opposite ways
    // otherwise.
    return line.Crossed(toXYZ(p1) - toXYZ(a)).Dot(line.Crossed(toXYZ(p2) - toXYZ(a))) >= 0.0;
}

bool GeometryOperations::checkPointInTriangle(double x, double y, double z, const double* a, const double* b,
                                              const double* c, double tolerance)
{
    const double p[] = {x, y, z};
    // Each test compares p with the corner opposite to an edge. In the triangle (0, 0), (1, 0),
    // (0, 1) the point (1, 1) fails the first, as it lies beyond the edge from b to c.
    return std::abs(calculateDistancePointToPlane(p, a, b, c)) <= tolerance && SameSide(p, a, b, c) &&
           SameSide(p, b, a, c) && SameSide(p, c, a, b);
}

} // namespace bv
