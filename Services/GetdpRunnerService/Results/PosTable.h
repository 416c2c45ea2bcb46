#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace bv::getdp {

/// The elements of one of GetDP's "Format Table" files, with their shared nodes merged.
///
/// A record is: two tokens, the x, y, z of each node, three tokens, then the values of each node (one for a scalar,
/// three for a vector). Nodes are the same when their three coordinate texts are. A table of vectors describes the
/// elements of the potential's table in the same order, so it keeps only their mean vectors.
struct PosTable {
    /// Per node, its coordinate text "x y z" as printed (not for vectors).
    std::vector<std::string> nodes;
    /// Per node, its coordinates as numbers.
    std::vector<std::array<double, 3>> coordinates;
    /// Per node, its first value text (scalars only).
    std::vector<std::string> nodeValues;
    /// Not for vectors.
    std::vector<std::vector<uint32_t>> cells;
    /// Per cell, the mean of its nodes' vectors (vectors only).
    std::vector<std::array<double, 3>> cellVectors;

    /// Reads the records whole: an unfinished last one, or a coordinate or vector component that is no finite number,
    /// throws std::runtime_error. `valuesPerNode` is 0 (values not used), 1 or 3.
    static PosTable read(const std::string& text, int nodesPerCell, int valuesPerNode);
    static PosTable readFile(const std::filesystem::path& file, int nodesPerCell, int valuesPerNode);
};

} // namespace bv::getdp
