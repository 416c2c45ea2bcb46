#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace bv::getdp {

/// GetDP reads gmsh's text format 2.2, while meshes are stored in 4.1. Converts a 4.1 text file, element by element
/// with the physical groups of its entity, and passes a 2.x file on once its elements are checked alike. CR LF line
/// ends are accepted.
///
/// Throws std::runtime_error for a file that is neither, for a binary file, and for elements other than first-order
/// ones, in either version; a higher order is named by the mesh's "Element order" choice.
std::string convertToMsh22(const std::string& mesh);

/// The nodes of the triangles of each of the given surface regions of a gmsh 2.2 text file, by region tag: bodies
/// whose surfaces share a node touch. Throws std::runtime_error for a file whose elements cannot be read.
std::map<uint64_t, std::vector<uint64_t>> readSurfaceNodes(const std::string& msh22, const std::set<uint64_t>& regions);

/// The triangles of one surface region of a gmsh 2.2 text file, each as its three nodes. Throws as readSurfaceNodes.
std::vector<std::array<uint64_t, 3>> readSurfaceTriangles(const std::string& msh22, uint64_t region);

} // namespace bv::getdp
