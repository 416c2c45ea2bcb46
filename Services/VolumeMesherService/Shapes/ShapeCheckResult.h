#pragma once

#include <TopoDS_Shape.hxx>
#include <gp_Pnt.hxx>

#include <string>
#include <vector>

namespace bv::tetMesher {

/// Two boundary faces of one solid that lie on each other: a region of zero thickness.
struct CoincidentFacePair {
    TopoDS_Shape faceA;
    TopoDS_Shape faceB;
    double distance = 0;
};

/// Two curved faces of one solid that face each other across a gap narrow compared with the mesh size.
struct ThinGap {
    TopoDS_Shape faceA;
    TopoDS_Shape faceB;
    double minDistance = 0;
    double meanDistance = 0;
    double maxDistance = 0;
    /// Accepted samples per sample on face A.
    double hitRatio = 0;
    /// The square root of the smaller face area.
    double faceLength = 0;
    double relativeGap = 0;
    /// The accepted sample points on face A.
    std::vector<gp_Pnt> points;
};

/// A place to mark in the 3D view.
struct ShapeIssue {
    gp_Pnt position;
    TopoDS_Shape shape;
    std::string kind;
};

/// What the checks of one mesh shape found. The lists keep every occurrence that an exploration meets.
struct ShapeCheckResult {
    bool analyzerValid = false;
    bool hasSolid = false;
    bool positiveVolume = false;
    bool closed = true;
    bool manifold = true;
    bool meshable = false;
    double totalVolume = 0;
    std::vector<TopoDS_Shape> invalidSubshapes;
    std::vector<TopoDS_Shape> freeEdges;
    std::vector<TopoDS_Shape> nonManifoldEdges;
    std::vector<TopoDS_Shape> isolatedEdges;
    std::vector<TopoDS_Shape> degeneratedEdges;
    std::vector<TopoDS_Shape> tooShortEdges;
    std::vector<TopoDS_Shape> invalidFaces;
    std::vector<TopoDS_Shape> tooSmallFaces;
    std::vector<TopoDS_Shape> invalidSolids;
    std::vector<TopoDS_Shape> zeroVolumeSolids;
    std::vector<CoincidentFacePair> coincidentFaces;
    std::vector<ThinGap> thinGaps;
    std::vector<ShapeIssue> issues;
    /// The texts shown to the user, in the order in which they arose.
    std::vector<std::string> messages;

    /// The text report of the flags, the volume, the counts and the messages.
    std::string toReport() const;
};

} // namespace bv::tetMesher
