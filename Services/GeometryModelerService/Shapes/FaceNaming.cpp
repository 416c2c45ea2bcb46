/*
 * Derives names for edges from the faces around them, and carries face names from an old shape to
 * one made from it. Both work on the underlying shape as key, so location and orientation play no
 * part. Carrying over first matches faces by that identity, then by whether a point inside the new
 * face lies on a named old face, and at last makes up a fresh name.
 */
#include "GeometryModelerService/Shapes/FaceNaming.h"

#include <BRepAdaptor_Surface.hxx>
#include <BRepClass_FaceClassifier.hxx>
#include <BRepExtrema_DistShapeShape.hxx>
#include <BRepGProp.hxx>
#include <BRepLib_MakeVertex.hxx>
#include <BRepTools.hxx>
#include <BRep_Tool.hxx>
#include <GProp_GProps.hxx>
#include <Geom_Surface.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS.hxx>

#include <algorithm>
#include <list>
#include <set>
#include <vector>

namespace bv::geometry {

std::string EdgeNames::nameOf(const TopoDS_Shape& edge) const
{
    const auto found = names.find(edge.TShape());
    return found == names.end() ? std::string() : found->second;
}

EdgeNames buildEdgeNames(const TopoDS_Shape& shape, const EntityBrep::FaceNameMap& faceNames)
{
    std::map<EdgeNames::Key, std::vector<std::string>> collected;
    EdgeNames result;
    for (TopExp_Explorer faces(shape, TopAbs_FACE); faces.More(); faces.Next()) {
        const auto name = faceNames.find(faces.Current().TShape());
        if (name == faceNames.end())
            continue;
        for (TopExp_Explorer edges(faces.Current(), TopAbs_EDGE); edges.More(); edges.Next()) {
            // A seam edge occurs twice in its face and so collects that face's name twice.
            collected[edges.Current().TShape()].push_back(name->second);
            result.edges.try_emplace(edges.Current().TShape(), edges.Current());
        }
    }
    for (auto& [edge, names] : collected) {
        // An edge with one name borders a single named face, and one with three or more has no
        // clear pair; neither is named.
        if (names.size() != 2) {
            result.edges.erase(edge);
            continue;
        }
        // Sorting makes the name independent of the order in which the faces are met. The order is
        // by bytes, so "f2" and "f10" give "f10;f2".
        std::ranges::sort(names);
        result.names[edge] = names[0] + ";" + names[1];
        result.lower[edge] = names[0];
        result.higher[edge] = names[1];
    }
    return result;
}

namespace {

/// A point inside the face, near the centre of its parameter range where that lies on it.
std::optional<gp_Pnt> interiorPoint(const TopoDS_Face& face)
{
    double uMin, uMax, vMin, vMax;
    BRepTools::UVBounds(face, uMin, uMax, vMin, vMax);
    const BRepAdaptor_Surface surface(face);
    // The centre may fall into a hole or outside the trimmed outline, so up to 15 points are
    // tried. For u from 0 to 10 and v from 0 to 4, the first is (5, 2) and the second (5, 1.16).
    for (const double fraction : {0.5, 0.37, 0.63, 0.21, 0.79}) {
        for (const double other : {0.5, 0.29, 0.71}) {
            const gp_Pnt2d uv(uMin + fraction * (uMax - uMin), vMin + other * (vMax - vMin));
            BRepClass_FaceClassifier classifier(face, uv, BRep_Tool::Tolerance(face));
            if (classifier.State() == TopAbs_IN)
                return surface.Value(uv.X(), uv.Y());
        }
    }
    return std::nullopt;
}

} // namespace

EntityBrep::FaceNameMap carryOverFaceNames(const TopoDS_Shape& oldShape, const EntityBrep::FaceNameMap& oldNames,
                                           const TopoDS_Shape& newShape, double tolerance)
{
    EntityBrep::FaceNameMap names;
    std::list<TopoDS_Face> unmatched;
    for (TopExp_Explorer faces(newShape, TopAbs_FACE); faces.More(); faces.Next()) {
        if (names.contains(faces.Current().TShape()))
            continue;
        if (const auto found = oldNames.find(faces.Current().TShape()); found != oldNames.end())
            names[found->first] = found->second;
        else
            unmatched.push_back(TopoDS::Face(faces.Current()));
    }

    std::vector<std::pair<TopoDS_Face, std::string>> named;
    for (TopExp_Explorer faces(oldShape, TopAbs_FACE); faces.More(); faces.Next()) {
        if (const auto found = oldNames.find(faces.Current().TShape()); found != oldNames.end())
            named.emplace_back(TopoDS::Face(faces.Current()), found->second);
    }
    // Names of the old shape stay reserved even when their faces are gone, so a fresh name cannot
    // be mistaken for a removed face.
    std::set<std::string> taken;
    for (const auto& [handle, name] : oldNames)
        taken.insert(name);

    // A tolerance of 1e-4 gives a reach of 1e-3; one of 1e-8 would give 1e-7 and is raised to
    // 1e-6.
    const double reach = std::max(tolerance * 10.0, 1e-6);
    for (const TopoDS_Face& face : unmatched) {
        std::string name;
        if (const std::optional<gp_Pnt> point = interiorPoint(face)) {
            const TopoDS_Vertex vertex = BRepLib_MakeVertex(*point);
            double best = reach;
            for (const auto& [oldFace, oldName] : named) {
                BRepExtrema_DistShapeShape distance(vertex, oldFace);
                // The search starts at the reach, so a face farther away never matches. At equal
                // distances the later face wins.
                if (distance.IsDone() && distance.Value() <= best) {
                    best = distance.Value();
                    name = oldName;
                }
            }
        }
        if (name.empty()) {
            int number = 1;
            // With f1, f2 and f4 taken, the first fresh name is f3 and the next one f5, as each is
            // reserved at once.
            while (taken.contains("f" + std::to_string(number)))
                ++number;
            name = "f" + std::to_string(number);
            taken.insert(name);
        }
        names[face.TShape()] = name;
    }
    return names;
}

} // namespace bv::geometry
