#pragma once

#include "BVSystem/Export.h"

#include <cstdint>
#include <set>
#include <vector>

namespace bv {

/// What a process and all of its descendants use together, as the kernel reports it now. Where no group of processes
/// (a control group) bounds them together, this is what a watch over them measures.
struct BV_SYSTEM_EXPORT ProcessTreeUsage {
    /// Processes and their threads, as a bound of processes counts them.
    uint64_t threads = 0;
    /// The proportional set size of each process: a page that several of them share counts once in all, so that a
    /// thousand forked children of one program weigh what they really take.
    uint64_t memoryBytes = 0;
    /// The bytes of the memory files (memfd_create) that their descriptors hold open, each file once. Such a file has
    /// no name in any folder, and what nobody maps is in no process's memory above.
    uint64_t memoryFileBytes = 0;
    /// The sockets that their descriptors hold, by inode: what these hold in their buffers is in no process's memory
    /// either (see net::SocketMemory).
    std::set<uint64_t> socketInodes;
    /// The processes found, the first given first.
    std::vector<uint64_t> processIDs;

    /// All zero for a process that has ended or cannot be read.
    static ProcessTreeUsage measure(uint64_t rootProcessID);
};

} // namespace bv
