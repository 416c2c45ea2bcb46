#include "Support/Display/VirtualDisplay.h"

#include "BVSystem/Processes/ChildProcess.h"

#include <cstdlib>
#include <string>
#include <stdexcept>

#ifdef __SANITIZE_ADDRESS__
#include <dlfcn.h>
#endif

namespace bv::test {
namespace {

ChildProcess startServer(const std::string& screen)
{
    // With -displayfd the server chooses a free display, and writes its number once it accepts clients.
    const ChildProcess server = ChildProcess::start({
        .program = "setpriv",
        .arguments = {"--pdeathsig", "TERM", "Xvfb", "-displayfd", "1", "-screen", "0", screen + "x24", "-nolisten",
                      "tcp", "-noreset"},
        .output = ProcessOptions::Output::Capture,
        .errors = ProcessOptions::Output::Discard,
    });
    const std::optional<std::string> number = server.readLine();
    if (!number)
        throw std::runtime_error("Xvfb did not start");

    setenv("DISPLAY", (":" + *number).c_str(), 1);
    setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
#ifdef __SANITIZE_ADDRESS__
    // The leak check runs after the OpenGL driver is unloaded at exit, and would count what the driver still holds as
    // lost. Kept loaded, that stays reachable.
    dlopen(BV_SOFTWARE_OPENGL_DRIVER, RTLD_NOW | RTLD_NODELETE);
#endif
    return server;
}

} // namespace

void useVirtualDisplay(int width, int height)
{
    // The first call of the process chooses the size.
    static const ChildProcess server = startServer(std::to_string(width) + "x" + std::to_string(height));
}

} // namespace bv::test
