#include "BVSystem/Processes/EndProcess.h"

#include <cstdio>
#include <cstdlib>
#include <iostream>

namespace bv {

void endProcess(int exitCode)
{
    std::cout.flush();
    std::clog.flush();
    std::fflush(stdout);
    if (exitCode != AppExitCode::Success)
        std::fprintf(stderr, "Exiting with code %d: %s\n", exitCode, AppExitCode::toString(exitCode).c_str());
    std::fflush(stderr);
    std::_Exit(exitCode);
}

} // namespace bv
