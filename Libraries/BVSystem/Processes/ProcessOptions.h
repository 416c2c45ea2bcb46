#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace bv {

/// How to start a program. No shell takes part, so arguments need no quoting.
struct ProcessOptions {
    enum class Output {
        Inherit, ///< goes where this process's own goes
        Discard,
        Capture, ///< is read with ChildProcess::readLine or readAll; both streams share one pipe
    };

    /// A name without "/" is searched for in this process's PATH.
    std::filesystem::path program{};
    /// Without the program's own name.
    std::vector<std::string> arguments{};
    /// Empty for this process's own.
    std::filesystem::path workingFolder{};
    /// Variables that are added to this process's, or take their place.
    std::map<std::string, std::string> environment{};
    Output output = Output::Inherit;
    Output errors = Output::Inherit;
    /// Gives the program a session of its own: the terminal's signals don't reach it, and ChildProcess::terminate and
    /// kill end its descendants too.
    bool detached = false;
    /// Descriptors of this process that the program inherits, as 3, 4, ... in this order; it inherits no other. They
    /// stay open here.
    std::vector<int> descriptors{};

    /// Called on a thread of its own once the program has ended and its exit code is known. Must not throw.
    std::function<void()> onEnded{};
};

} // namespace bv
