#pragma once

#include "BVSystem/Export.h"

#include <cstdint>
#include <string>

namespace bv {

/// What every process asks the operating system about itself and the machine.
class BV_SYSTEM_EXPORT OperatingSystem {
public:
    /// A copy that the caller releases with `free`; null when the variable is not set.
    static char* getEnvironmentVariable(const char* name);
    /// Empty when the variable is not set.
    static std::string getEnvironmentVariableString(const char* name);

    static std::string getCurrentExecutableFilePath();
    static std::wstring getCurrentExecutableFilePathW();
    /// Without a trailing "/".
    static std::string getCurrentExecutableDirectory();
    static std::wstring getCurrentExecutableDirectoryW();

    static uint64_t getCurrentProcessID();

    /// Memory figures are in bytes.
    static uint64_t getTotalPhysicalMemory();
    /// What programs can get without swapping, which includes caches that the system would give up.
    static uint64_t getAvailablePhysicalMemory();
    /// The address space of this process, and the part of it that is not mapped yet.
    static uint64_t getTotalVirtualMemory();
    static uint64_t getAvailableVirtualMemory();
    /// The physical memory that this process occupies.
    static uint64_t getCurrentProcessResidentMemory();

    /// Makes a write to a closed connection fail instead of ending the process.
    static void ignoreBrokenPipes();
};

} // namespace bv
