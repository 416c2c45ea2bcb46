#include "BVCore/Logging/LogNotifierStdCout.h"

#include <cstdio>

namespace bv {

void LogNotifierStdCout::log(const LogMessage& message)
{
    // One call holds the stream's lock for the whole line.
    const std::string line = message.toLine() + '\n';
    std::fwrite(line.data(), 1, line.size(), stdout);
    std::fflush(stdout);
}

} // namespace bv
