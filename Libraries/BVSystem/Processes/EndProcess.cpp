#include "BVSystem/Processes/EndProcess.h"

#include "BVSystem/Files/ScratchFolder.h"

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
    // A run that was under way when its service was told to end leaves no private folder behind.
    ScratchFolder::removeAllLeft();
    std::_Exit(exitCode);
}

} // namespace bv
