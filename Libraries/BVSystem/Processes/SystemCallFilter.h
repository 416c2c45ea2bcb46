#pragma once

#include "BVSystem/Export.h"
#include "BVSystem/Files/Descriptor.h"

#include <cstdint>
#include <span>
#include <string_view>

namespace bv {

/// A program for the kernel's filter of system calls (seccomp), which a process loads for itself and all that it
/// starts, and which none of them can lift again.
class BV_SYSTEM_EXPORT SystemCallFilter {
public:
    /// One argument of a call, by its position from 0, and the value that it must have; its lower 32 bits only, as
    /// the kernel reads an argument of type int. A negative position matches every call.
    struct Argument {
        int position = -1;
        uint32_t value = 0;
    };

    /// A call that the filter refuses, and the error with which it fails; an error of 0 makes the call succeed without
    /// doing anything. `number` is the call's number, for a call newer than the library of filters knows by its name.
    /// With arguments, only the calls that have both are refused.
    struct Refusal {
        std::string_view call;
        int error = 0;
        int number = -1;
        Argument first{};
        Argument second{};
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
