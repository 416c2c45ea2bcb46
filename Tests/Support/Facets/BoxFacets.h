#pragma once

#include "BVModelEntities/Geometry/Geometry.h"

namespace bv::test {

/// A box whose faces are named "x-", "x+", "y-" and so on. It has 12 * divisions² triangles.
struct BoxFacets {
    BoxFacets(const std::array<double, 3>& low, const std::array<double, 3>& high, int divisions = 1);

    std::vector<Geometry::Node> nodes;
    std::list<Geometry::Triangle> triangles;
    std::list<Geometry::Edge> edges;
    Geometry::FaceNames faceNames;
};

} // namespace bv::test
