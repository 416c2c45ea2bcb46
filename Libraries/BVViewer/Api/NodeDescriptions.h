#pragma once

#include "BVCore/Types/UID.h"

#include <array>
#include <string>
#include <vector>

// What the client tells the viewer about the nodes that it adds.

namespace bv::viewer {

/// Red, green and blue from 0 to 1.
using Rgb = std::array<double, 3>;

/// One version of an entity's document.
struct StoredDocument {
    UID entityID = 0;
    UID version = 0;
};

struct GeometryLook {
    Rgb surfaceColor{};
    Rgb edgeColor{};
    std::string materialType = "Rough";
    std::string textureType = "None";
    bool reflective = false;
};

struct GeometryOptions {
    bool isHidden = false;
    bool backFaceCulling = false;
    /// Of coincident faces, those with the smallest factor are seen and picked.
    double offsetFactor = 1;
    bool manageParentVisibility = true;
    bool manageChildVisibility = true;
    bool showWhenSelected = false;
};

/// A text on a body, unless it is empty.
struct GeometryLabel {
    std::string text;
    std::vector<double> position;
    std::vector<double> normal;
    std::vector<double> directionU;
};

/// Coloured points and triangles, as parallel lists.
struct AnnotationShapes {
    using Triples = std::vector<std::array<double, 3>>;

    Triples points;
    Triples pointColors;
    Triples triangleFirstCorners;
    Triples triangleSecondCorners;
    Triples triangleThirdCorners;
    Triples triangleColors;
};

struct CartesianMeshDescription {
    Rgb edgeColor{};
    Rgb meshLineColor{};
    bool showMeshLines = false;
    /// The positions of the mesh lines along x, y and z.
    std::array<std::vector<double>, 3> meshLines;
    std::string collectionName;
    StoredDocument faceList;
    StoredDocument nodeList;
};

} // namespace bv::viewer
