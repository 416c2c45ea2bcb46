#include "BVSystem/Processes/SystemCallFilter.h"

#include <fcntl.h>
#include <seccomp.h>

#include <cerrno>
#include <memory>
#include <stdexcept>
#include <string>
#include <system_error>
#include <vector>

namespace bv {

Descriptor SystemCallFilter::compileRefusing(std::span<const Refusal> refusals)
{
    const std::unique_ptr<void, decltype(&seccomp_release)> filter(seccomp_init(SCMP_ACT_ALLOW), &seccomp_release);
    if (!filter)
        throw std::runtime_error("The system call filter cannot be made");
    // A 64-bit machine also runs 32-bit and x32 programs, whose calls have numbers of their own, and the library of
    // filters cannot name every call for them: rather than follow each, the filter lets none of their calls through.
    if (const int error = seccomp_attr_set(filter.get(), SCMP_FLTATR_ACT_BADARCH, SCMP_ACT_ERRNO(ENOSYS)); error != 0)
        throw std::system_error(-error, std::generic_category(), "The system call filter cannot be made");
    for (const auto& [call, refusedWith, newerNumber, first, second] : refusals) {
        const std::string name(call);
        int number = seccomp_syscall_resolve_name(name.c_str());
        if (number == __NR_SCMP_ERROR)
            number = newerNumber;
        if (number < 0)
            throw std::runtime_error("The system call filter knows no call \"" + name + "\"");
        // A raw call may set the upper half of an argument that the kernel reads as an int: only the lower half is
        // compared.
        std::vector<scmp_arg_cmp> arguments;
        for (const Argument& argument : {first, second})
            if (argument.position >= 0)
                arguments.push_back(
                    scmp_arg_cmp{unsigned(argument.position), SCMP_CMP_MASKED_EQ, 0xffff'ffffu, argument.value});
        if (const int error = seccomp_rule_add_array(filter.get(), SCMP_ACT_ERRNO(refusedWith), number,
                                                     unsigned(arguments.size()), arguments.data());
            error != 0)
            throw std::system_error(-error, std::generic_category(), "The system call filter cannot refuse " + name);
    }
    int ends[2] = {-1, -1};
    if (::pipe2(ends, O_CLOEXEC) != 0)
        throw std::system_error(errno, std::generic_category(), "The system call filter cannot be handed over");
    Descriptor reading(ends[0]);
    Descriptor writing(ends[1]);
    // The compiled program is a few hundred bytes, far less than a pipe holds, so the write does not wait.
    if (const int error = seccomp_export_bpf(filter.get(), writing.get()); error != 0)
        throw std::system_error(-error, std::generic_category(), "The system call filter cannot be compiled");
    return reading;
}

} // namespace bv
