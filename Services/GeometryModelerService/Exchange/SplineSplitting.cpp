/*
 * Finds B-spline faces whose edges wind far more than their size suggests, and divides them into
 * smaller faces. The measure is one ratio per face: splineRatio takes its maximum over a shape,
 * and splitComplexSplineFaces uses it both to pick faces and to set the size of the pieces.
 * simplifyComplexSplines drives the two for one geometry: it measures, splits a copy, compares the
 * soundness of both shapes and only then stores the copy with its face names. Until that last step
 * the geometry keeps the shape it came with.
 */
#include "BVCADEntities/Shapes/EntityBrep.h"
#include "BVCADEntities/Shapes/EntityGeometry.h"
#include "GeometryModelerService/Exchange/STEPReader.h"
#include "GeometryModelerService/Healing/ShapeHealing.h"
#include "GeometryModelerService/Healing/ShapeSoundness.h"
#include "GeometryModelerService/Shapes/FaceNaming.h"
#include "GeometryModelerService/Shapes/ShapeTools.h"

#include <BRepAdaptor_Surface.hxx>
#include <BRepBndLib.hxx>
#include <BRepGProp.hxx>
#include <Bnd_Box.hxx>
#include <GProp_GProps.hxx>
#include <ShapeBuild_ReShape.hxx>
#include <ShapeUpgrade_ShapeDivideArea.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS.hxx>

#include <cmath>
#include <optional>

namespace bv::geometry {

namespace {

// A ratio of exactly 3.5 already counts as complex, as the checks let only smaller ones pass.
constexpr double complexityThreshold = 3.5;
constexpr int maximumPasses = 10;
// Used for healing the split shape, for matching its faces to the old names and for comparing its
// soundness with that of the original.
constexpr double splitHealingTolerance = 1e-9;

/// The ratio of a B-spline face's longest edge to its box's diagonal; none for other faces and for a void box.
std::optional<double> faceSplineRatio(const TopoDS_Face& face)
{
    // Only the surface's type is asked for, so the adaptor need not work out the face's parameter
    // bounds.
    if (BRepAdaptor_Surface(face, false).GetType() != GeomAbs_BSplineSurface)
        return std::nullopt;
    double longest = 0.0;
    for (TopExp_Explorer edges(face, TopAbs_EDGE); edges.More(); edges.Next()) {
        GProp_GProps properties;
        // The linear mass of an edge is its length. No straight edge inside the box is longer than
        // the diagonal, so a ratio well above 1 means an edge that winds: length 70 in a box of
        // diagonal 20 gives 3.5.
        BRepGProp::LinearProperties(edges.Current(), properties, false, false);
        longest = std::max(longest, properties.Mass());
    }
    Bnd_Box box;
    BRepBndLib::Add(face, box, true);
    const double diagonal = box.IsVoid() ? 0.0 : std::sqrt(box.SquareExtent());
    // Keeps the division below from running on a zero diagonal.
    if (diagonal <= 0.0)
        return std::nullopt;
    return longest / diagonal;
}

} // namespace

double STEPReader::splineRatio(const TopoDS_Shape& shape)
{
    double ratio = 0.0;
    for (TopExp_Explorer faces(shape, TopAbs_FACE); faces.More(); faces.Next()) {
        if (const std::optional<double> face = faceSplineRatio(TopoDS::Face(faces.Current())))
            ratio = std::max(ratio, *face);
    }
    return ratio;
}

bool STEPReader::splitComplexSplineFaces(TopoDS_Shape& shape, EntityBrep::FaceNameMap& faceNames,
                                         const std::string& name, double threshold)
{
    // All passes work on this copy; the caller's shape and names are written only after the last
    // step has succeeded.
    TopoDS_Shape split = shape;
    bool done = false;
    // The pieces of one pass are measured again in the next, since a piece can still reach the
    // threshold. The loop ends with the first pass that finds nothing to split.
    for (int pass = 1; pass <= maximumPasses; ++pass) {
        // All replacements of a pass go into one context, which is applied once.
        Handle(ShapeBuild_ReShape) context = new ShapeBuild_ReShape;
        bool splitAny = false;
        for (TopExp_Explorer faces(split, TopAbs_FACE); faces.More(); faces.Next()) {
            const TopoDS_Face& face = TopoDS::Face(faces.Current());
            const std::optional<double> ratio = faceSplineRatio(face);
            // The explorer meets a face once for each place that uses it; a face already recorded
            // in this pass must not be divided a second time.
            if (!ratio || *ratio < threshold || context->IsRecorded(face))
                continue;
            GProp_GProps properties;
            BRepGProp::SurfaceProperties(face, properties, false, false);
            ShapeUpgrade_ShapeDivideArea divider(face);
            // The higher the ratio, the smaller the pieces: a face of area 140 with ratio 7 is
            // divided into pieces of at most about 20.
            divider.MaxArea() = properties.Mass() / *ratio;
            divider.Perform(true);
            context->Replace(face, divider.Result());
            splitAny = true;
        }
        if (!splitAny)
            break;
        // The explorer walked the shape as it was before the pass; the replacements take effect
        // only here.
        split = context->Apply(split, TopAbs_SHAPE);
        done = true;
        // The tenth pass still found a face to split, so nothing shows that the pieces are now
        // simple enough, and the result is dropped.
        if (pass == maximumPasses)
            return false;
    }
    // Nothing reached the threshold. The caller gets false here too, with its shape unchanged.
    if (!done)
        return false;

    std::string report;
    HealingSettings settings;
    settings.tolerance = splitHealingTolerance;
    ShapeHealing::healShape(name, split, settings, report);
    // The names are matched between the old shape and the healed one, so this must come after the
    // healing and before the old shape is overwritten.
    faceNames = carryOverFaceNames(shape, faceNames, split, settings.tolerance);
    shape = split;
    return true;
}

void STEPReader::simplifyComplexSplines(EntityGeometry& geometry, std::string& messages) const
{
    const double ratio = splineRatio(geometry.getBrep());
    // Leaves without a message. It also ensures that the split below finds at least one face to
    // work on, so its failure means that the passes ran out.
    if (ratio < complexityThreshold)
        return;
    messages += "INFORMATION: " + geometry.getName() + " has faces with a large number of spline nodes (" +
                formatFixed(ratio) +
                ").\nThese faces are automatically simplified by splitting them into multiple less complex faces. It "
                "might be necessary to perform a healing operation on this shape.\n\n";
    TopoDS_Shape shape = geometry.getBrep();
    EntityBrep::FaceNameMap names = geometry.getBrepEntity()->getFaceNameMap();
    if (!splitComplexSplineFaces(shape, names, geometry.getName(), complexityThreshold)) {
        messages += "WARNING: The spline splitting operation has failed, no splines have been simplified.\n\n";
        return;
    }
    // The file's own solid is kept where the split one is worse: the user's model must not lose its volume.
    if (const std::optional<std::string> worse =
            findWorsening(ShapeSoundness::of(geometry.getBrep()), ShapeSoundness::of(shape), splitHealingTolerance,
                          ToleranceGrowth::Allowed)) {
        messages += "WARNING: " + geometry.getName() +
                    " keeps its faces as the file has them, since splitting them would spoil the solid: " + *worse +
                    ".\n\n";
        return;
    }
    // The shape goes in first, and the entity is asked for again afterwards, so that the names
    // reach the entity which the geometry then holds.
    geometry.setBrep(shape);
    geometry.getBrepEntity()->setFaceNameMap(names);
}

} // namespace bv::geometry
