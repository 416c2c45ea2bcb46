#include "GeometryModelerService/Healing/ShapeSoundness.h"

#include "BVCADEntities/Shapes/BoundaryFaces.h"
#include "GeometryModelerService/Shapes/ShapeTools.h"

#include <BRepCheck_Analyzer.hxx>
#include <BRepGProp.hxx>
#include <BRep_Tool.hxx>
#include <GProp_GProps.hxx>
#include <ShapeAnalysis_ShapeTolerance.hxx>
#include <TopExp_Explorer.hxx>
#include <TopTools_IndexedDataMapOfShapeListOfShape.hxx>
#include <TopoDS.hxx>

#include <algorithm>
#include <cmath>

namespace bv::geometry {

bool isClosed(const TopoDS_Shape& shape)
{
    // Only the wires' passes count: an internal edge, such as the line where another body touches a face, bounds
    // nothing, and a seam is passed twice by the wire of its one face.
    const TopTools_IndexedDataMapOfShapeListOfShape faces = mapBoundaryFaces(shape);
    for (int index = 1; index <= faces.Extent(); ++index) {
        // A degenerated edge lies in one face only, as at the pole of a sphere.
        if (faces(index).Extent() != 2 && !BRep_Tool::Degenerated(TopoDS::Edge(faces.FindKey(index))))
            return false;
    }
    // An edge outside every face leaves the shape open.
    return !TopExp_Explorer(shape, TopAbs_EDGE, TopAbs_FACE).More();
}

ShapeSoundness ShapeSoundness::of(const TopoDS_Shape& shape)
{
    ShapeSoundness soundness;
    if (shape.IsNull())
        return soundness;
    soundness.valid = BRepCheck_Analyzer(shape, true).IsValid();
    soundness.closed = isClosed(shape);
    for (TopExp_Explorer solids(shape, TopAbs_SOLID); solids.More(); solids.Next()) {
        ++soundness.solids;
        // Spline faces need the adaptive integration: the fixed one can be off by a fifth of the volume.
        GProp_GProps properties;
        BRepGProp::VolumeProperties(solids.Current(), properties, 1e-8);
        soundness.volume += properties.Mass();
    }
    GProp_GProps surface;
    BRepGProp::SurfaceProperties(shape, surface);
    soundness.area = surface.Mass();
    soundness.maxTolerance = ShapeAnalysis_ShapeTolerance().Tolerance(shape, 1);
    return soundness;
}

std::optional<std::string> findWorsening(const ShapeSoundness& before, const ShapeSoundness& after, double tolerance,
                                         ToleranceGrowth growth)
{
    if (!before.isSound())
        return std::nullopt;
    if (!after.valid)
        return std::string("the result is not valid");
    if (!after.closed)
        return std::string("the result is not closed");
    if (after.solids != before.solids)
        return "the result has " + std::to_string(after.solids) + " solid(s) in place of " +
               std::to_string(before.solids);
    const double change = std::abs(after.volume - before.volume);
    if (change > std::max(tolerance * before.area, 1e-7 * std::abs(before.volume)))
        return "the volume would change by " + formatNumber(100 * change / std::abs(before.volume), 3) + " %";
    const double allowed = std::max(before.maxTolerance, tolerance);
    if (growth == ToleranceGrowth::Refused && after.maxTolerance > allowed * (1 + 1e-9))
        return "its tolerance would grow from " + formatNumber(before.maxTolerance, 3) + " to " +
               formatNumber(after.maxTolerance, 3);
    return std::nullopt;
}

} // namespace bv::geometry
