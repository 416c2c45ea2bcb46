#pragma once

#include <array>
#include <filesystem>
#include <string>
#include <vector>

namespace bv::getdp {

struct PosTable;

/// Text copies of the results in the legacy VTK format, which a debugging run leaves in its working folder beside
/// GetDP's own files. Failures to write them are not reported: the stored results are what counts.
void writePotentialCopy(const std::filesystem::path& file, const PosTable& table, int nodesPerCell,
                        const std::vector<std::string>& values);
void writeFieldCopy(const std::filesystem::path& file, const PosTable& table, const std::vector<float>& strengths,
                    const std::vector<float>& vectors);

} // namespace bv::getdp
