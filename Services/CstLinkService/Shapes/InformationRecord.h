#pragma once

#include <cstdint>
#include <map>
#include <string>

namespace bv::cstLink {

/// What the connector has uploaded so far, by the hashes that it made: of each shape, of each 1D result run and its
/// files, and of the cable harness. The connector reads it back from "Files/Information" to skip what is unchanged.
///
/// Its text has one item a line, each ended by "\n": the number of shapes, then name and hash of each; the number of
/// runs, then of each its ID, its hash, its number of files, and name and hash of each file; the number of harnesses
/// (always 1 when written) and the harness hash.
struct InformationRecord {
    std::map<std::string, std::string> shapeHashes;
    std::map<int32_t, std::string> runHashes;
    std::map<int32_t, std::map<std::string, std::string>> runFileHashes;
    std::string harnessHash;

    std::string toText() const;
    /// Reading ends quietly at the first item that is missing, keeping what came before it.
    static InformationRecord fromText(const std::string& text);
};

} // namespace bv::cstLink
