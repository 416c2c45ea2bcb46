#pragma once

#include <string>
#include <vector>

namespace bv::spice {

/// Drives the ngspice library on a thread of its own: each command line in turn, with the callbacks that turn what
/// ngspice says into messages and record the vectors that it computes.
class NGSpice {
public:
    /// Starts the run on a detached thread. A run that is still going refuses the new one, with a message.
    static void start(std::vector<std::string> commands);

    /// The runner thread's body.
    static void init(const std::vector<std::string>& commands);

    /// The message for ngspice's end of a run, as the type and the text.
    static std::pair<std::string, std::string> describeExit(int status, bool immediate, bool quit);
    /// Splits an output line into "Message" or "Error" and its text; an empty type for a line that is only logged.
    static std::pair<std::string, std::string> classifyOutput(const std::string& line);
    /// A status without the decimals of its percentage, by which statuses of one whole percent are told apart.
    static std::string wholePercentOf(const std::string& status);

private:
    static void intializeNGSpice();
};

} // namespace bv::spice
