#pragma once

#include "BVCADEntities/Shapes/EntityBrep.h"

#include <TopoDS_Shape.hxx>

#include <map>
#include <string>

namespace bv::geometry {

/// The names that edges get from the named faces that contain them. An edge is named only when it collects exactly two
/// face names: the lower and the higher in byte order, joined by ";". A seam of a face F is "F;F".
struct EdgeNames {
    using Key = opencascade::handle<TopoDS_TShape>;

    /// Keyed by the edge's underlying shape.
    std::map<Key, std::string> names;
    std::map<Key, std::string> lower;
    std::map<Key, std::string> higher;
    /// Each named edge as first met, with its orientation in that face.
    std::map<Key, TopoDS_Shape> edges;

    std::string nameOf(const TopoDS_Shape& edge) const;
};

EdgeNames buildEdgeNames(const TopoDS_Shape& shape, const EntityBrep::FaceNameMap& faceNames);

/// Carries face names over to a shape that healing or splitting has made of another. A face that is unchanged keeps its
/// name; a face that lies on a named face of the old shape takes that one's name, so the pieces of a split face share
/// it; every other face gets a fresh name that the old shape does not use.
EntityBrep::FaceNameMap carryOverFaceNames(const TopoDS_Shape& oldShape, const EntityBrep::FaceNameMap& oldNames,
                                           const TopoDS_Shape& newShape, double tolerance);

} // namespace bv::geometry
