#pragma once

#include <cstdint>
#include <optional>

namespace bv {

/// What the system reads of a process's line in /proc/<id>/stat.
struct ProcessStat {
    uint64_t parent = 0;
    /// The process's threads, itself included.
    uint64_t threads = 0;

    /// Empty for a process that cannot be read, or has ended, also while it was being read.
    static std::optional<ProcessStat> read(uint64_t processID);
};

} // namespace bv
