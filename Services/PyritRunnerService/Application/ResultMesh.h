#pragma once

#include <string>
#include <utility>
#include <vector>

namespace bv::pyrit {

/// What a script's result mesh holds of the fields that the solver stores.
struct ResultMeshContent {
    /// Why the mesh cannot be stored at all; empty when it can.
    std::string error;
    /// The fields that the mesh does not hold, in the order asked for.
    std::vector<std::string> missing;
};

/// Reads the mesh that a script left (the text of an unstructured-grid file) and checks it: a mesh of at least one
/// cell, and each field that it holds of the quantities (name, whether a vector) with finite values only, a vector of
/// three components. The file comes from the user's code, so it is read in a copy of this process: whatever the
/// reader does with it, this process goes on. A few bytes of compressed arrays may make a large mesh, so what the mesh
/// holds once read is counted there too: each stored field is shown from a mesh of its own, and together they may hold
/// what a run may (BRAVINE_RUN_MEMORY_MIB); a mesh beyond that is refused, naming the setting.
ResultMeshContent checkResultMesh(const std::vector<char>& file,
                                  const std::vector<std::pair<std::string, bool>>& quantities);

} // namespace bv::pyrit
