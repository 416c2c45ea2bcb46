#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace bv::fdtd {

/// Why a field file of a dump (a VTK rectilinear grid, as the field solver writes it) cannot be stored as a result:
/// it cannot be read, holds no values, or holds a value that is not a finite number. Empty when it can be stored.
std::string checkFieldFile(const std::vector<char>& bytes);

/// The reason of `checkFieldFile` for each file, in order. The files lie in the run's folder, where the script that
/// the solver ran may have left anything, so they are read in a copy of this process: whatever the reader does with
/// one, this process goes on. Only regular files below `root` are read.
std::vector<std::string> checkFieldFiles(const std::vector<std::filesystem::path>& files,
                                         const std::filesystem::path& root);

} // namespace bv::fdtd
