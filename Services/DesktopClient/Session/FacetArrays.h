#pragma once

#include "BVCore/Json/JsonTypes.h"
#include "BVModelEntities/Geometry/Geometry.h"

#include <array>
#include <list>
#include <string_view>
#include <vector>

/// The flat arrays of numbers in which services send geometry. A member that is missing, or not such an array,
/// reads as empty; an entry that is no number, and a record that the array ends inside, end the reading.
namespace FacetArrays {

/// Eight numbers per node: position, normal, surface parameters.
std::vector<Geometry::Node> readNodes(const bv::JsonValue& action, std::string_view member);

/// Four integers per triangle: three node indices and the face ID. Triangles that name a node beyond the count are
/// left out, so that the viewer never reads past its nodes.
std::list<Geometry::Triangle> readTriangles(const bv::JsonValue& action, std::string_view member,
                                            std::size_t nodeCount);

/// The number of edges, then for each its face ID, its point count and the points' coordinates.
std::list<Geometry::Edge> readEdges(const bv::JsonValue& action, std::string_view member);

/// Three numbers per entry.
std::vector<std::array<double, 3>> readTriples(const bv::JsonValue& action, std::string_view member);

} // namespace FacetArrays
