#include "BVSystem/Machine/OperatingSystem.h"
#include "Bravine/Startup/Host.h"

#include <vector>

int main(int argc, char** argv)
{
    // A peer or a pipe that closes early is an error of one write, not the end of the service.
    bv::OperatingSystem::ignoreBrokenPipes();

    bv::host::hostMain(std::vector<std::string>(argv + 1, argv + argc));
}
