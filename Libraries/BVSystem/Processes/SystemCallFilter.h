#pragma once

#include "BVSystem/Export.h"
#include "BVSystem/Files/Descriptor.h"

#include <span>
#include <string_view>

namespace bv {

/// A program for the kernel's filter of system calls (seccomp), which a process loads for itself and all that it
/// starts, and which none of them can lift again.
class BV_SYSTEM_EXPORT SystemCallFilter {
public:
    /// Compiles a filter that lets every call through but `calls`, which fail with "Operation not permitted" (EPERM),
    /// for programs of every kind that the machine runs (64-bit, 32-bit and x32 on x86-64). Gives the read end of a
    /// pipe that holds the compiled program and then ends, as a sandbox that loads the filter from a descriptor reads
    /// it. Throws std::runtime_error naming a call that is unknown, or when the program cannot be made.
    static Descriptor compileRefusing(std::span<const std::string_view> calls);
};

} // namespace bv
