/*
 * Examines the B-rep of each mesh shape and reports what is likely to stop a tetrahedral mesher.
 * checkShape passes one ShapeCheckResult through a chain of helpers that fill its lists, flags and
 * messages; the verdict and the marked places are derived last, because they read what the earlier
 * steps left there. The helpers for coincident faces and thin gaps work solid by solid: they
 * discard pairs of faces by box, area and distance before they sample points. reportShapeWarnings
 * runs this for the prepared shapes, prints each report, and turns the results that are not
 * meshable into a stored annotation and a message in the output window.
 */
#include "BVCADEntities/Shapes/BoundaryFaces.h"
#include "BVCADEntities/Shapes/EntityGeometry.h"
#include "BVGui/Text/StyledTextBuilder.h"
#include "BVModelEntities/Annotations/EntityAnnotation.h"
#include "BVServiceFoundation/Model/ModelComponent.h"
#include "BVServiceFoundation/Ui/UiComponent.h"
#include "VolumeMesherService/Application/Application.h"
#include "VolumeMesherService/Shapes/MeshShapePreparation.h"
#include "VolumeMesherService/Shapes/ShapeCheckResult.h"

#include <BRepAdaptor_Surface.hxx>
#include <BRepBndLib.hxx>
#include <BRepCheck_Analyzer.hxx>
#include <BRepCheck_ListOfStatus.hxx>
#include <BRepCheck_Result.hxx>
#include <BRepClass_FaceClassifier.hxx>
#include <BRepExtrema_DistShapeShape.hxx>
#include <BRepGProp.hxx>
#include <BRepLProp_SLProps.hxx>
#include <BRepMesh_IncrementalMesh.hxx>
#include <BRepTools.hxx>
#include <BRep_Tool.hxx>
#include <Bnd_Box.hxx>
#include <GProp_GProps.hxx>
#include <GeomAPI_ProjectPointOnSurf.hxx>
#include <Geom_Curve.hxx>
#include <Geom_Surface.hxx>
#include <Poly_Triangulation.hxx>
#include <TopExp.hxx>
#include <TopExp_Explorer.hxx>
#include <TopTools_IndexedDataMapOfShapeListOfShape.hxx>
#include <TopTools_IndexedMapOfShape.hxx>
#include <TopoDS.hxx>

#include <cmath>
#include <iostream>
#include <limits>
#include <optional>
#include <sstream>

// Points are projected onto a face's surface with the face's location applied, so that they are compared in the
// frame in which the samples, the normals and the classifier see the face; a moved copy of a shape is checked as
// the original is.

namespace bv::tetMesher {

namespace {

// The three limits belong together: 1e-9 as a length, its square 1e-18 as an area and its cube
// 1e-27 as a volume. A change to the length should carry over to the other two.
constexpr double minimumEdgeLength = 1e-9;
constexpr double minimumFaceArea = 1e-18;
constexpr double minimumSolidVolume = 1e-27;
// Serves three times in the search for coincident faces: as the enlargement of the boxes, as the
// largest distance between the faces, and as the largest distance of a sample point from the other
// face.
constexpr double coincidenceTolerance = 1e-8;
constexpr double classifierGapTolerance = 0.1;
// Applied to a sample on its own face and to its foot on the opposite face. Both points are
// computed from the surfaces themselves, so the test is in effect whether they lie inside the
// trimmed boundary.
constexpr double gapPointTolerance = 1e-7;

struct StatusName {
    int value;
    const char* text;
};

// The numbers are matched by value and not by position, so the table may have gaps: 27 follows 25
// directly. A number that is not listed is shown as "Unknown".
constexpr StatusName statusNames[] = {{0, "NoError"},
                                      {1, "InvalidPointOnCurve"},
                                      {2, "InvalidPointOnCurveOnSurface"},
                                      {3, "InvalidPointOnSurface"},
                                      {4, "No3DCurve"},
                                      {5, "Multiple3DCurve"},
                                      {6, "Invalid3DCurve"},
                                      {7, "NoCurveOnSurface"},
                                      {8, "InvalidCurveOnSurface"},
                                      {9, "InvalidCurveOnClosedSurface"},
                                      {10, "InvalidSameRangeFlag"},
                                      {11, "InvalidSameParameterFlag"},
                                      {12, "InvalidDegeneratedFlag"},
                                      {13, "FreeEdge"},
                                      {14, "InvalidMultiConnexity"},
                                      {15, "InvalidRange"},
                                      {16, "EmptyWire"},
                                      {17, "RedundantEdge"},
                                      {18, "SelfIntersectingWire"},
                                      {19, "NoSurface"},
                                      {20, "InvalidWire"},
                                      {21, "RedundantWire"},
                                      {22, "IntersectingWires"},
                                      {23, "InvalidImbricationOfWires"},
                                      {24, "EmptyShell"},
                                      {25, "RedundantFace"},
                                      {27, "UnorientableShape"},
                                      {28, "NotClosed"},
                                      {29, "NotConnected"},
                                      {30, "SubshapeNotInShape"},
                                      {31, "BadOrientation"},
                                      {32, "BadOrientationOfSubshape"},
                                      {34, "InvalidToleranceValue"},
                                      {36, "CheckFail"}};

// The linear properties have unit density, so their mass is the length of the edge.
double edgeLength(const TopoDS_Shape& edge)
{
    GProp_GProps properties;
    BRepGProp::LinearProperties(edge, properties);
    return properties.Mass();
}

double faceArea(const TopoDS_Shape& face)
{
    GProp_GProps properties;
    BRepGProp::SurfaceProperties(face, properties);
    return properties.Mass();
}

/// The unit normal of the face at (u, v), pointing out of the material; none where it is not defined.
std::optional<gp_Dir> faceNormal(const TopoDS_Face& face, double u, double v)
{
    BRepAdaptor_Surface surface(face);
    // One order of derivatives is enough for a normal. Where the derivatives vanish or are
    // parallel within the resolution, as at the apex of a cone, no normal is defined and the
    // callers drop the sample or give up the pairing.
    BRepLProp_SLProps properties(surface, u, v, 1, 1e-9);
    if (!properties.IsNormalDefined())
        return std::nullopt;
    gp_Dir normal = properties.Normal();
    // The surface knows nothing of the face's orientation. Without this flip, the dot products
    // that the callers compare would have the wrong sign for reversed faces.
    if (face.Orientation() == TopAbs_REVERSED)
        normal.Reverse();
    return normal;
}

/// The nearest point of the face's surface, with its parameters; none when the projection fails.
struct Projection {
    gp_Pnt point;
    double u = 0;
    double v = 0;
};

// Projects onto the whole surface, not onto the trimmed face, so the foot can lie in a hole or
// beyond the boundary. A caller that needs a point of the face has to classify the foot as well,
// as isPointOnFace does.
std::optional<Projection> project(const gp_Pnt& point, const TopoDS_Face& face)
{
    const Handle(Geom_Surface) surface = BRep_Tool::Surface(face);
    if (surface.IsNull())
        return std::nullopt;
    GeomAPI_ProjectPointOnSurf projection(point, surface);
    // A finished projection can still have no solution, and asking for the nearest point would
    // then raise an exception.
    if (!projection.IsDone() || projection.NbPoints() == 0)
        return std::nullopt;
    Projection nearest;
    projection.LowerDistanceParameters(nearest.u, nearest.v);
    nearest.point = projection.NearestPoint();
    return nearest;
}

/// The normal of the face where the middle of the edge lies on it.
std::optional<gp_Dir> faceNormalAtEdge(const TopoDS_Face& face, const TopoDS_Edge& edge)
{
    double first = 0, last = 0;
    const Handle(Geom_Curve) curve = BRep_Tool::Curve(edge, first, last);
    if (curve.IsNull())
        return std::nullopt;
    // The middle is taken in the curve's parameter, which need not be half the length. It keeps
    // away from the end vertices, where further faces meet and normals may be undefined.
    const std::optional<Projection> foot = project(curve->Value(0.5 * (first + last)), face);
    if (!foot)
        return std::nullopt;
    return faceNormal(face, foot->u, foot->v);
}

/// Four faces at an edge whose normals form two opposite pairs: two solids that touch only along the edge.
bool isPairedNonManifoldEdge(const TopoDS_Edge& edge, const TopTools_ListOfShape& faces)
{
    // Two boxes that touch along one edge have the normals +x and +y on the first and -x and -y on
    // the second. The loops below pair +x with -x and +y with -y, each with a dot product of -1,
    // and the edge is accepted. Three faces at an edge, or five, are never accepted.
    if (faces.Extent() != 4)
        return false;
    std::vector<gp_Dir> normals;
    for (const TopoDS_Shape& face : faces) {
        const std::optional<gp_Dir> normal = faceNormalAtEdge(TopoDS::Face(face), edge);
        if (!normal)
            return false;
        normals.push_back(*normal);
    }
    std::vector<bool> paired(normals.size(), false);
    int pairs = 0;
    for (size_t i = 0; i < normals.size(); ++i) {
        if (paired[i])
            continue;
        // Takes the most opposed normal among those still free, so that no normal is used twice.
        std::optional<size_t> partner;
        double smallest = std::numeric_limits<double>::max();
        for (size_t j = i + 1; j < normals.size(); ++j) {
            if (paired[j])
                continue;
            const double dot = normals[i].Dot(normals[j]);
            if (dot < smallest) {
                smallest = dot;
                partner = j;
            }
        }
        // The limit is -0.999, so the two normals may deviate from exactly opposite by about 2.5
        // degrees.
        if (!partner || smallest > 0.001 - 1)
            return false;
        paired[i] = paired[*partner] = true;
        ++pairs;
    }
    return pairs == 2;
}

/// Whether the point lies on the face within the tolerance, its foot inside the face's boundary.
bool isPointOnFace(const TopoDS_Face& face, const gp_Pnt& point, double tolerance)
{
    const std::optional<Projection> foot = project(point, face);
    if (!foot || point.Distance(foot->point) > tolerance)
        return false;
    BRepClass_FaceClassifier classifier;
    classifier.Perform(face, gp_Pnt2d(foot->u, foot->v), tolerance, false, classifierGapTolerance);
    // A foot on the boundary is classified as ON and does not count. Faces that merely share an
    // edge therefore do not match each other along it.
    return classifier.State() == TopAbs_IN;
}

// Tests no distance, unlike isPointOnFace: its caller evaluates the points on the face's own
// surface, so only the trimmed boundary is in question.
bool isPointInFace(const TopoDS_Face& face, const gp_Pnt& point)
{
    BRepClass_FaceClassifier classifier;
    classifier.Perform(face, point, 1e-7, false, classifierGapTolerance);
    return classifier.State() == TopAbs_IN;
}

struct Bounds {
    double uMin = 0, uMax = 0, vMin = 0, vMax = 0;
    // Written with negated comparisons so that a range that contains NaN counts as empty too.
    bool isEmpty() const { return !(uMax > uMin) || !(vMax > vMin); }
};

Bounds parameterBounds(const TopoDS_Face& face)
{
    Bounds bounds;
    // The range is the rectangle around the trimmed face in (u, v). It can cover holes and corners
    // that do not belong to the face, so points taken from it still have to be classified.
    BRepTools::UVBounds(face, bounds.uMin, bounds.uMax, bounds.vMin, bounds.vMax);
    return bounds;
}

/// A point that lies inside the face: the middle of its parameter range, a grid point, or its centre of mass.
gp_Pnt faceInteriorPoint(const TopoDS_Face& face)
{
    const Bounds bounds = parameterBounds(face);
    const BRepAdaptor_Surface surface(face);
    const auto at = [&](double a, double b) {
        return surface.Value(bounds.uMin + (bounds.uMax - bounds.uMin) * a,
                             bounds.vMin + (bounds.vMax - bounds.vMin) * b);
    };
    if (const gp_Pnt middle = at(0.5, 0.5); isPointInFace(face, middle))
        return middle;
    // Steps through sixteenths of the range and leaves out its borders. For a flat ring with outer
    // radius 16 and inner radius 4, the middle falls into the hole. In the first column, at u =
    // -14 from the centre, v = -8 is still outside at radius 16.1, and v = -6 is taken at radius
    // 15.2.
    for (int a = 1; a <= 15; ++a)
        for (int b = 1; b <= 15; ++b)
            if (const gp_Pnt candidate = at(a / 16.0, b / 16.0); isPointInFace(face, candidate))
                return candidate;
    // Reached when the face is too narrow for the grid to hit. The centre of mass can lie off a
    // curved or pierced face, but it still marks the neighbourhood.
    GProp_GProps properties;
    BRepGProp::SurfaceProperties(face, properties);
    return properties.CentreOfMass();
}

gp_Pnt edgePosition(const TopoDS_Edge& edge)
{
    double first = 0, last = 0;
    const Handle(Geom_Curve) curve = BRep_Tool::Curve(edge, first, last);
    if (!curve.IsNull())
        return curve->Value(0.5 * (first + last));
    // For an edge without a 3D curve, which is usual for degenerated edges. The middle of a curve
    // is preferred because it lies on the edge, whereas the centre of mass of an arc does not.
    GProp_GProps properties;
    BRepGProp::LinearProperties(edge, properties);
    return properties.CentreOfMass();
}

/// Whether enough points of a grid over A's parameters lie on B too.
bool sharesSamplePoints(const TopoDS_Face& a, const TopoDS_Face& b, double tolerance, int grid = 5, int hits = 4)
{
    const Bounds bounds = parameterBounds(a);
    if (bounds.isEmpty())
        return false;
    const BRepAdaptor_Surface surface(a);
    int found = 0;
    for (int i = 1; i <= grid; ++i) {
        for (int j = 1; j <= grid; ++j) {
            // The range is a double and is multiplied by i before the division, so no integer
            // division takes place. With a grid of 5 the samples sit at 1/6 to 5/6 of the range,
            // away from its borders.
            const gp_Pnt point = surface.Value(bounds.uMin + (bounds.uMax - bounds.uMin) * i / (grid + 1),
                                               bounds.vMin + (bounds.vMax - bounds.vMin) * j / (grid + 1));
            // The counter rises only when the point lies on B, and the search ends at the required
            // number of hits, which spares the remaining projections.
            if (isPointOnFace(b, point, tolerance) && ++found >= hits)
                return true;
        }
    }
    return false;
}

/// The minimum distance between two faces, when the computation finishes.
std::optional<double> faceDistance(const TopoDS_Shape& a, const TopoDS_Shape& b)
{
    // The result is 0 for faces that touch or cross, so neighbours that share an edge have
    // distance 0. The callers have to tell them apart from real findings.
    BRepExtrema_DistShapeShape distance(a, b, Extrema_ExtFlag_MINMAX, Extrema_ExtAlgo_Grad);
    if (!distance.IsDone())
        return std::nullopt;
    return distance.Value();
}

/// A face with what the pair searches compare first.
struct FaceData {
    TopoDS_Face face;
    Bnd_Box box;
    double area = 0;
};

std::vector<FaceData> describeFaces(const std::vector<TopoDS_Face>& faces, double enlargement)
{
    std::vector<FaceData> described;
    described.reserve(faces.size());
    for (const TopoDS_Face& face : faces) {
        // The area and the box are computed once per face here, because the searches compare each
        // face with all that follow it.
        FaceData data{face, {}, faceArea(face)};
        BRepBndLib::Add(face, data.box, true);
        // Both boxes of a pair grow, so faces up to about twice the enlargement apart can still
        // overlap in their boxes. The box test is only a coarse filter, and the distance computed
        // afterwards decides.
        data.box.Enlarge(enlargement);
        described.push_back(std::move(data));
    }
    return described;
}

std::vector<CoincidentFacePair> findCoincidentFacePairs(const std::vector<TopoDS_Face>& faces, double tolerance)
{
    const std::vector<FaceData> data = describeFaces(faces, tolerance);
    std::vector<CoincidentFacePair> pairs;
    for (size_t i = 0; i < data.size(); ++i) {
        // Starting after i visits each pair once and never compares a face with itself.
        for (size_t j = i + 1; j < data.size(); ++j) {
            const FaceData& a = data[i];
            const FaceData& b = data[j];
            // The tests go from cheap to costly: boxes and stored areas first, then the distance,
            // then the sampling with its projections. The order does not change what is found,
            // only the time on solids with many faces.
            if (a.box.IsOut(b.box) || a.area <= 1e-16 || b.area <= 1e-16)
                continue;
            // Coincident faces are expected to be of nearly equal size. Areas of 100 and 96 differ
            // by 4, within 5 percent of the larger, and go on; 100 and 94 are skipped.
            if (std::abs(a.area - b.area) > 0.05 * std::max(a.area, b.area))
                continue;
            const std::optional<double> distance = faceDistance(a.face, b.face);
            if (!distance || *distance > tolerance)
                continue;
            // The distance alone would accept neighbours that share an edge. Enough inner points
            // of each face must lie on the other, so that a partial overlap seen from one side
            // does not suffice.
            if (sharesSamplePoints(a.face, b.face, tolerance) && sharesSamplePoints(b.face, a.face, tolerance))
                pairs.push_back({a.face, b.face, *distance});
        }
    }
    return pairs;
}

/// Samples a grid over the middle of A's parameters and measures the distance across to B where the two faces face
/// each other; a gap is found when enough samples agree on a small, even width.
std::optional<ThinGap> measureThinGap(const TopoDS_Face& a, const TopoDS_Face& b, double reference)
{
    const double areaA = faceArea(a);
    const double areaB = faceArea(b);
    if (areaA <= 0 || areaB <= 0)
        return std::nullopt;
    // Stands for the size of the smaller face, to which the width of the gap is compared. A face
    // of 4 by 1 has the length 2.
    const double length = std::sqrt(std::min(areaA, areaB));
    // Faces that are small against the reference are left out: with a reference of 1, the smaller
    // face needs an area of at least 0.25.
    if (length < 0.5 * reference)
        return std::nullopt;
    const Bounds bounds = parameterBounds(a);
    if (bounds.isEmpty() || BRep_Tool::Surface(b).IsNull())
        return std::nullopt;

    const BRepAdaptor_Surface surfaceA(a);
    const BRepAdaptor_Surface surfaceB(b);
    int samples = 0;
    std::vector<double> distances;
    std::vector<gp_Pnt> points;
    for (int i = 0; i <= 8; ++i) {
        for (int j = 0; j <= 8; ++j) {
            // The nine steps run from 20 to 80 percent of the range, which gives up to 81 samples
            // and stays clear of the rims, where neighbouring faces meet and distances shrink to
            // nothing.
            const double u = bounds.uMin + (bounds.uMax - bounds.uMin) * (0.2 + 0.6 * i / 8);
            const double v = bounds.vMin + (bounds.vMax - bounds.vMin) * (0.2 + 0.6 * j / 8);
            const gp_Pnt point = surfaceA.Value(u, v);
            // Points over a hole or outside the trimmed boundary are dropped before they are
            // counted, so the hit ratio relates to the samples that really lie on A.
            if (!isPointOnFace(a, point, gapPointTolerance))
                continue;
            ++samples;
            const std::optional<Projection> foot = project(point, b);
            if (!foot)
                continue;
            const gp_Pnt across = surfaceB.Value(foot->u, foot->v);
            // The projection used the untrimmed surface of B, so the foot may lie where B has no
            // material surface. Such samples stay in the count and lower the hit ratio.
            if (!isPointOnFace(b, across, gapPointTolerance))
                continue;
            const double distance = point.Distance(across);
            if (distance <= 1e-9)
                continue;
            const std::optional<gp_Dir> normalA = faceNormal(a, u, v);
            const std::optional<gp_Dir> normalB = faceNormal(b, foot->u, foot->v);
            // The normals must oppose each other to within about 45 degrees, which leaves out
            // faces that meet at a corner. Opposed normals occur across a slot as well as across a
            // thin wall of material, so both count.
            if (!normalA || !normalB || normalA->Dot(*normalB) > -0.7)
                continue;
            distances.push_back(distance);
            points.push_back(point);
        }
    }
    if (samples == 0 || distances.empty())
        return std::nullopt;

    ThinGap gap;
    gap.faceA = a;
    gap.faceB = b;
    // With all 81 samples on A, 25 hits give 0.309 and are enough, while 24 give 0.296 and end the
    // search for this direction.
    gap.hitRatio = double(distances.size()) / samples;
    if (gap.hitRatio < 0.3)
        return std::nullopt;
    double sum = 0;
    gap.minDistance = std::numeric_limits<double>::max();
    for (double distance : distances) {
        sum += distance;
        gap.minDistance = std::min(gap.minDistance, distance);
        gap.maxDistance = std::max(gap.maxDistance, distance);
    }
    gap.meanDistance = sum / distances.size();
    double squares = 0;
    for (double distance : distances)
        squares += (distance - gap.meanDistance) * (distance - gap.meanDistance);
    // The root mean square deviation from the mean width. Divided by the mean below, it becomes a
    // measure of unevenness that does not depend on the size of the model.
    const double deviation = std::sqrt(squares / distances.size());
    gap.faceLength = length;
    gap.relativeGap = gap.meanDistance / length;
    const double variation = gap.meanDistance > 0 ? deviation / gap.meanDistance : std::numeric_limits<double>::max();
    // With a reference of 1, a mean width of 0.04, a length of 2 and a deviation of 0.01, the
    // relative gap is 0.02 and the variation 0.25, so a gap is reported. At a length of 0.5 the
    // relative gap would be 0.08 and the pair is refused.
    if (gap.meanDistance > 0.5 * reference || gap.relativeGap > 0.05 || variation > 0.5)
        return std::nullopt;
    gap.points = std::move(points);
    return gap;
}

std::vector<ThinGap> findThinGapPairs(const std::vector<TopoDS_Face>& faces, double reference)
{
    // The same limit that measureThinGap sets for the mean width. The smallest distance cannot
    // exceed the mean, so a pair refused by this limit could not have passed there. With a
    // reference of 0, no pair qualifies.
    const double search = 0.5 * reference;
    const std::vector<FaceData> data = describeFaces(faces, search);
    std::vector<ThinGap> gaps;
    for (size_t i = 0; i < data.size(); ++i) {
        for (size_t j = i + 1; j < data.size(); ++j) {
            const FaceData& a = data[i];
            const FaceData& b = data[j];
            if (a.box.IsOut(b.box) || a.area <= 0 || b.area <= 0)
                continue;
            // Touching faces, at distance 0, are no gap.
            const std::optional<double> distance = faceDistance(a.face, b.face);
            if (!distance || *distance <= 0 || *distance > search)
                continue;
            std::optional<ThinGap> gap = measureThinGap(a.face, b.face, reference);
            // The measurement is not symmetric. If B covers a tenth of A, few samples on A find B,
            // but nearly all samples on B can find A. In the swapped result, faceA and the points
            // belong to the second face.
            if (!gap)
                gap = measureThinGap(b.face, a.face, reference);
            if (gap)
                gaps.push_back(std::move(*gap));
        }
    }
    return gaps;
}

/// The faces of a solid's shells that bound it, inner and outer; internal and external faces are left out.
std::vector<TopoDS_Face> boundaryFaces(const TopoDS_Shape& solid, bool curvedOnly)
{
    std::vector<TopoDS_Face> faces;
    for (TopExp_Explorer shells(solid, TopAbs_SHELL); shells.More(); shells.Next()) {
        // Exploring from the shell that the outer explorer delivers combines the orientations of
        // solid, shell and face. faceNormal depends on that to point out of the material.
        for (TopExp_Explorer explorer(shells.Current(), TopAbs_FACE); explorer.More(); explorer.Next()) {
            const TopoDS_Face& face = TopoDS::Face(explorer.Current());
            if (face.Orientation() != TopAbs_FORWARD && face.Orientation() != TopAbs_REVERSED)
                continue;
            // The test reads the type of the surface, so a flat face stored as a B-spline surface
            // is kept as curved. A gap between a plane and a curved face is not searched, since
            // the plane is missing from the list.
            if (curvedOnly && BRepAdaptor_Surface(face).GetType() == GeomAbs_Plane)
                continue;
            faces.push_back(face);
        }
    }
    return faces;
}

// The map treats the same solid as one entry whatever its orientation, so a solid that occurs
// twice in a compound is not measured or searched twice. Its indices start at 1.
TopTools_IndexedMapOfShape distinctSolids(const TopoDS_Shape& shape)
{
    TopTools_IndexedMapOfShape solids;
    TopExp::MapShapes(shape, TopAbs_SOLID, solids);
    return solids;
}

void runAnalyzer(const TopoDS_Shape& shape, bool geometricControls, ShapeCheckResult& result)
{
    BRepCheck_Analyzer analyzer(shape, geometricControls);
    result.analyzerValid = analyzer.IsValid();
    const TopAbs_ShapeEnum types[] = {TopAbs_VERTEX, TopAbs_EDGE,  TopAbs_WIRE,     TopAbs_FACE,
                                      TopAbs_SHELL,  TopAbs_SOLID, TopAbs_COMPSOLID};
    for (TopAbs_ShapeEnum type : types) {
        // The explorer meets a shared part once per parent, so an invalid edge between two faces
        // is listed twice, and its messages are repeated too. Compounds are not in the list of
        // types; their state shows in analyzerValid alone.
        for (TopExp_Explorer explorer(shape, type); explorer.More(); explorer.Next()) {
            const TopoDS_Shape& part = explorer.Current();
            if (analyzer.IsValid(part))
                continue;
            result.invalidSubshapes.push_back(part);
            if (type == TopAbs_FACE)
                result.invalidFaces.push_back(part);
            if (type == TopAbs_SOLID)
                result.invalidSolids.push_back(part);
            const Handle(BRepCheck_Result)& found = analyzer.Result(part);
            if (found.IsNull())
                continue;
            // A part can be invalid while its own list holds nothing but NoError. It is then
            // counted among the invalid parts without adding a message.
            for (const BRepCheck_Status status : found->Status())
                if (status != BRepCheck_NoError)
                    result.messages.push_back("OCC check: " + MeshShapePreparation::statusName(int(status)));
        }
    }
}

void checkEdgeConnectivity(const TopoDS_Shape& shape, ShapeCheckResult& result)
{
    const TopTools_IndexedDataMapOfShapeListOfShape faces = mapBoundaryFaces(shape);
    for (int i = 1; i <= faces.Extent(); ++i) {
        const TopoDS_Edge& edge = TopoDS::Edge(faces.FindKey(i));
        // Two boundary faces at an edge are the regular case and leave every flag as it is. One
        // face means an open border, none an edge outside any boundary face, and more than two a
        // branching surface.
        const int count = faces(i).Extent();
        // Degenerated edges, such as the poles of a sphere, are listed for the report only.
        if (BRep_Tool::Degenerated(edge)) {
            result.degeneratedEdges.push_back(edge);
            continue;
        }
        if (count == 0) {
            result.isolatedEdges.push_back(edge);
            result.closed = result.manifold = false;
        } else if (count == 1) {
            result.freeEdges.push_back(edge);
            result.closed = false;
        } else if (count > 2 && !isPairedNonManifoldEdge(edge, faces(i))) {
            // An edge where two solids merely touch has four faces but is not held against the
            // shape: manifold stays true and the edge is not listed.
            result.nonManifoldEdges.push_back(edge);
            result.manifold = false;
        }
    }
}

void checkSolids(const TopoDS_Shape& shape, double minimumVolume, ShapeCheckResult& result)
{
    const TopTools_IndexedMapOfShape solids = distinctSolids(shape);
    result.hasSolid = solids.Extent() > 0;
    for (int i = 1; i <= solids.Extent(); ++i) {
        GProp_GProps properties;
        // The three flags include shells that are not closed, count shared faces at each
        // occurrence, and integrate over the exact surfaces instead of a triangulation.
        BRepGProp::VolumeProperties(solids(i), properties, false, false, false);
        const double volume = properties.Mass();
        // The volume is signed, so a solid turned inside out is negative and is listed here as
        // well. Solids of 5 and -2 give a total of 3: positiveVolume is true, yet the listed solid
        // keeps the shape from being meshable.
        if (volume <= minimumVolume)
            result.zeroVolumeSolids.push_back(solids(i));
        result.totalVolume += volume;
    }
    result.positiveVolume = result.totalVolume > minimumVolume;
}

void findCoincidentFaces(const TopoDS_Shape& shape, ShapeCheckResult& result)
{
    const TopTools_IndexedMapOfShape solids = distinctSolids(shape);
    bool found = false;
    for (int i = 1; i <= solids.Extent(); ++i) {
        // Pairs are sought within one solid. Faces of two neighbouring solids that lie on each
        // other are the normal contact between materials and are not reported.
        std::vector<CoincidentFacePair> pairs =
            findCoincidentFacePairs(boundaryFaces(solids(i), false), coincidenceTolerance);
        found = found || !pairs.empty();
        result.coincidentFaces.insert(result.coincidentFaces.end(), pairs.begin(), pairs.end());
    }
    // One message covers all the solids of the shape; the pairs themselves are kept in the result.
    if (found)
        result.messages.emplace_back("Coincident or nearly coincident boundary faces were found. The topology may be "
                                     "valid, but the model can contain zero-thickness regions.");
}

void findThinGaps(const TopoDS_Shape& shape, double reference, ShapeCheckResult& result)
{
    const TopTools_IndexedMapOfShape solids = distinctSolids(shape);
    bool found = false;
    for (int i = 1; i <= solids.Extent(); ++i) {
        // Only curved faces are passed on, unlike the search for coincident faces, which takes the
        // flat ones too.
        std::vector<ThinGap> gaps = findThinGapPairs(boundaryFaces(solids(i), true), reference);
        found = found || !gaps.empty();
        for (ThinGap& gap : gaps)
            result.thinGaps.push_back(std::move(gap));
    }
    if (found)
        result.messages.emplace_back("Thin curved gaps were found relative to the configured minimum mesh size.");
}

// Has to run after the checks, since it copies from their lists. Degenerated edges and parts that
// are too small are marked as well, although they do not affect the verdict. Thin gaps get no
// point here; the annotation shows them as coloured faces.
void collectIssues(ShapeCheckResult& result)
{
    const auto addEdges = [&](const std::vector<TopoDS_Shape>& edges, const char* kind) {
        for (const TopoDS_Shape& edge : edges)
            result.issues.push_back({edgePosition(TopoDS::Edge(edge)), edge, kind});
    };
    const auto addFaces = [&](const std::vector<TopoDS_Shape>& faces, const char* kind) {
        for (const TopoDS_Shape& face : faces)
            result.issues.push_back({faceInteriorPoint(TopoDS::Face(face)), face, kind});
    };
    addEdges(result.freeEdges, "Free edge");
    addEdges(result.nonManifoldEdges, "Non-manifold edge");
    addEdges(result.isolatedEdges, "Isolated edge");
    addEdges(result.degeneratedEdges, "Degenerated edge");
    addEdges(result.tooShortEdges, "Too short edge");
    addFaces(result.invalidFaces, "Invalid face");
    addFaces(result.tooSmallFaces, "Too small face");
    // One point per pair is enough, because both faces lie within the tolerance of each other.
    for (const CoincidentFacePair& pair : result.coincidentFaces)
        result.issues.push_back({faceInteriorPoint(TopoDS::Face(pair.faceA)), pair.faceA, "Coincident face pair"});
}

/// The face's triangles, in the face's orientation, as triangles of the annotation.
void addFaceTriangles(const TopoDS_Shape& shape, EntityAnnotation& annotation, const std::array<double, 3>& color)
{
    const TopoDS_Face& face = TopoDS::Face(shape);
    // The constructor does the meshing and stores the triangles in the face itself, which the mesh
    // shape shares. The deflection of 0.001 is absolute, and the angle of 0.5 is in radians.
    BRepMesh_IncrementalMesh(face, 0.001, false, 0.5, true);
    TopLoc_Location location;
    const Handle(Poly_Triangulation) triangulation = BRep_Tool::Triangulation(face, location);
    if (triangulation.IsNull())
        return;
    // The nodes are stored in the face's local frame. Without this transformation, the triangles
    // of a moved shape would be drawn at the place it was moved from.
    const gp_Trsf transformation = location.Transformation();
    const bool reversed = face.Orientation() == TopAbs_REVERSED;
    for (int i = 1; i <= triangulation->NbTriangles(); ++i) {
        int n1 = 0, n2 = 0, n3 = 0;
        triangulation->Triangle(i).Get(n1, n2, n3);
        // The triangles follow the surface, not the face. Swapping two corners turns 1, 2, 3 into
        // 1, 3, 2, so that the drawn side of a reversed face points outward.
        if (reversed)
            std::swap(n2, n3);
        const gp_Pnt a = triangulation->Node(n1).Transformed(transformation);
        const gp_Pnt b = triangulation->Node(n2).Transformed(transformation);
        const gp_Pnt c = triangulation->Node(n3).Transformed(transformation);
        annotation.addTriangle(a.X(), a.Y(), a.Z(), b.X(), b.Y(), b.Z(), c.X(), c.Y(), c.Z(), color[0], color[1],
                               color[2]);
    }
}

} // namespace

std::string ShapeCheckResult::toReport() const
{
    std::ostringstream report;
    // Fixes the decimal point and suppresses digit grouping, whatever locale the process has set.
    // The flags appear as 0 and 1.
    report.imbue(std::locale::classic());
    report << "Shape check report\n"
           << "------------------\n"
           << "OCC valid:        " << analyzerValid << "\n"
           << "Has solid:        " << hasSolid << "\n"
           << "Positive volume:  " << positiveVolume << "\n"
           << "Closed:           " << closed << "\n"
           << "Manifold:         " << manifold << "\n"
           << "Meshable:         " << meshable << "\n"
           << "Total volume:     " << totalVolume << "\n\n"
           << "Invalid subshapes:       " << invalidSubshapes.size() << "\n"
           << "Invalid faces:           " << invalidFaces.size() << "\n"
           << "Invalid solids:          " << invalidSolids.size() << "\n"
           << "Free edges:              " << freeEdges.size() << "\n"
           << "Isolated edges:          " << isolatedEdges.size() << "\n"
           << "Non-manifold edges:      " << nonManifoldEdges.size() << "\n"
           << "Degenerated edges:       " << degeneratedEdges.size() << "\n"
           << "Too short edges:         " << tooShortEdges.size() << "\n"
           << "Too small faces:         " << tooSmallFaces.size() << "\n"
           << "Zero/negative solids:    " << zeroVolumeSolids.size() << "\n";
    // Coincident faces and thin gaps have no count above and appear in the report through their
    // messages.
    for (const std::string& message : messages)
        report << "- " << message << "\n";
    return report.str();
}

std::string MeshShapePreparation::statusName(int status)
{
    for (const StatusName& name : statusNames)
        if (name.value == status)
            return name.text;
    return "Unknown";
}

ShapeCheckResult MeshShapePreparation::checkShape(const TopoDS_Shape& shape, double minEdgeLength, double minFaceArea,
                                                  double minSolidVolume, double gapReference, bool geometricControls)
{
    ShapeCheckResult result;
    runAnalyzer(shape, geometricControls, result);
    checkEdgeConnectivity(shape, result);

    // Shared edges are met once per face and so can be listed several times. Degenerated edges are
    // skipped because they have no length by nature, and a length of exactly 0 is not listed
    // either.
    for (TopExp_Explorer edges(shape, TopAbs_EDGE); edges.More(); edges.Next()) {
        if (BRep_Tool::Degenerated(TopoDS::Edge(edges.Current())))
            continue;
        const double length = edgeLength(edges.Current());
        if (length > 0 && length < minEdgeLength)
            result.tooShortEdges.push_back(edges.Current());
    }
    for (TopExp_Explorer faces(shape, TopAbs_FACE); faces.More(); faces.Next()) {
        const double area = faceArea(faces.Current());
        if (area > 0 && area < minFaceArea)
            result.tooSmallFaces.push_back(faces.Current());
    }
    checkSolids(shape, minSolidVolume, result);
    findCoincidentFaces(shape, result);
    findThinGaps(shape, gapReference, result);

    // Evaluated once all lists are complete. Edges that are too short and faces that are too small
    // are left out on purpose of the condition: they are reported but do not make the shape
    // unmeshable.
    result.meshable = result.analyzerValid && result.hasSolid && result.positiveVolume && result.closed &&
                      result.manifold && result.freeEdges.empty() && result.isolatedEdges.empty() &&
                      result.nonManifoldEdges.empty() && result.invalidFaces.empty() && result.invalidSolids.empty() &&
                      result.zeroVolumeSolids.empty() && result.coincidentFaces.empty() && result.thinGaps.empty();

    // These texts follow those of the checks, so the messages run from single findings to the
    // general verdicts. Coincident faces and thin gaps are absent here because their searches have
    // already added their own text.
    const std::pair<bool, const char*> verdicts[] = {
        {result.analyzerValid, "Shape is not valid according to BRepCheck_Analyzer."},
        {result.closed, "Shape is not closed. Free or isolated edges were found."},
        {result.manifold, "Shape is non-manifold. At least one edge has more than two adjacent faces."},
        {result.hasSolid, "Shape does not contain any solid."},
        {result.positiveVolume, "Shape has no positive volume."}};
    for (const auto& [good, message] : verdicts)
        if (!good)
            result.messages.emplace_back(message);
    collectIssues(result);
    return result;
}

void MeshShapePreparation::reportShapeWarnings(const std::string& meshName, double gapReference)
{
    components::ModelComponent* const model = m_application->getModelComponent();
    for (EntityGeometry* shape : m_meshShapes) {
        const ShapeCheckResult result =
            checkShape(shape->getBrep(), minimumEdgeLength, minimumFaceArea, minimumSolidVolume, gapReference, true);
        std::cout << result.toReport() << std::endl;
        // The report is printed before this point for good and bad shapes alike. A shape whose
        // only findings are short edges or small faces counts as meshable and gets no annotation.
        // Without a model component, neither the annotation nor the message in the output window
        // is made.
        if (result.meshable || !model)
            continue;

        // The annotation and its data are two entities, so each takes an ID of its own from the
        // model.
        auto annotation = std::make_unique<EntityAnnotation>(model->createEntityUID(), nullptr, nullptr, nullptr);
        annotation->getAnnotationData()->setEntityID(model->createEntityUID());
        for (const ShapeIssue& issue : result.issues)
            annotation->addPoint(issue.position.X(), issue.position.Y(), issue.position.Z(), 1, 0, 0);
        // The first face of a pair is red and the second orange, so the two can be told apart
        // although they lie on each other.
        for (const CoincidentFacePair& pair : result.coincidentFaces) {
            addFaceTriangles(pair.faceA, *annotation, {1, 0, 0});
            addFaceTriangles(pair.faceB, *annotation, {1, 0.5, 0});
        }
        for (const ThinGap& gap : result.thinGaps) {
            addFaceTriangles(gap.faceA, *annotation, {1, 0, 0});
            addFaceTriangles(gap.faceB, *annotation, {1, 0.5, 0});
        }
        annotation->setName(meshName + "/Mesh Warnings/" + shape->getName());
        annotation->setInitiallyHidden(true);
        // Storing comes before the two registrations, which pass on the storage versions that the
        // annotation and its data hold afterwards. The second registration also names the
        // annotation, which ties the data to it.
        annotation->storeToDataBase();
        model->addNewTopologyEntity(annotation->getEntityID(), annotation->getEntityStorageVersion(), true);
        EntityAnnotationData* const data = annotation->getAnnotationData();
        model->addNewDataEntity(data->getEntityID(), data->getEntityStorageVersion(), annotation->getEntityID());

        // The output window is optional: without a user interface the annotation is still stored
        // and the report still printed.
        if (components::UiComponent* ui = m_application->getUiComponent()) {
            StyledTextBuilder message;
            message << "\n[" << StyledText::Warning << StyledText::BoldOn << "WARNING" << StyledText::ClearStyle << "] "
                    << shape->getName() << ":\n";
            for (const std::string& text : result.messages)
                message << text << "\n";
            ui->displayStyledMessage(message);
        }
    }
}

} // namespace bv::tetMesher
