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
    /// A call that the filter refuses, and the error with which it fails. `number` is the call's number, for a call
    /// newer than the library of filters knows by its name.
    struct Refusal {
        std::string_view call;
        int error = 0;
        int number = -1;
    };

    /// Compiles a filter that lets every call of the machine's own kind of program through but those of `refusals`,
    /// each failing with its error. Every call of another kind of program (32-bit and x32 ones on x86-64, which have
    /// numbers of their own, which a filter of the machine's kind does not see) fails with "Function not
    /// implemented" (ENOSYS). Gives the read end of a pipe that holds the compiled program and then ends, as a sandbox
    /// that loads the filter from a descriptor reads it. Throws std::runtime_error naming a call that is unknown, or
    /// when the program cannot be made.
    static Descriptor compileRefusing(std::span<const Refusal> refusals);
};

} // namespace bv
