#pragma once

#include "BVSystem/Export.h"

#include <cstdint>
#include <string>

namespace bv {

/// What one run of a user's work may use of the machine: a sandboxed script or solver, and each copy of a service that
/// works on what a user asked for (ForkedWork). Read from the service's environment or else the machine environment's
/// file (MachineEnvironment::lookUp), where an administrator sets them, at each run.
struct BV_SYSTEM_EXPORT RunBounds {
    /// BRAVINE_RUN_CPU_SECONDS, default 48 hours: processor time, of all of a process's threads together.
    uint64_t cpuSeconds = 0;
    /// BRAVINE_RUN_MEMORY_MIB, default half of the machine's memory: the address space of each process of a sandbox,
    /// and what a copy of a service may map beyond the address space that it starts with.
    uint64_t memoryBytes = 0;

    /// Throws std::runtime_error, naming the variable, for a value that is not a whole positive number.
    static RunBounds fromSettings();

    /// A whole positive number from the setting, or the fallback where it is not set. Throws std::runtime_error, naming
    /// the variable, for any other value.
    static uint64_t readSetting(const char* name, uint64_t fallback);

    /// "needed more memory than a run may hold, 1024 MiB (BRAVINE_RUN_MEMORY_MIB)": a clause for a work that ended
    /// at the memory bound.
    std::string describeMemoryReached() const;
    /// "needed more processor time than a run may use, 60 s (BRAVINE_RUN_CPU_SECONDS)".
    std::string describeProcessorTimeReached() const;
};

} // namespace bv
