#pragma once

#include "BVModelEntities/Entity/EntityBase.h"

#include <array>

namespace bv {

struct ShapeAppearance {
    std::array<double, 3> color{0.8, 0.8, 0.8};
    std::string materialType = "Rough";
    std::string texture = "None";

    void addToMessage(JsonDocument& message) const;
};

/// How the 3D view is to show the stored facets of a body or of picked faces.
struct ShapeNode {
    ShapeAppearance appearance;
    UID facetsID;
    UID facetsVersion;
    bool backFaceCulling;
    double offsetFactor;
    bool isHidden;
    bool showWhenSelected;

    void addToMessage(JsonDocument& message, const EntityBase& entity) const;
    EntityVersions getPrefetchList() const { return {{facetsID, facetsVersion}}; }
};

} // namespace bv
