#include "Support/Sandbox/Ports.h"

#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstddef>
#include <random>
#include <stdexcept>
#include <string>

namespace bv::test {
namespace {

// The Python tests use the same range and the same claims (bravine_testing/sandbox.py).
constexpr int FirstPort = 10'000;
constexpr int LastPort = 19'999;

/// A claim is a name in the abstract socket namespace, which the system gives up when the process ends.
bool claim(uint16_t port)
{
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const std::string name = "bravine-test-port-" + std::to_string(port);
    name.copy(address.sun_path + 1, name.size());

    const int descriptor = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (bind(descriptor, reinterpret_cast<sockaddr*>(&address), offsetof(sockaddr_un, sun_path) + 1 + name.size()) == 0)
        return true;
    close(descriptor);
    return false;
}

bool isFree(uint16_t port)
{
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);

    const int descriptor = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    const bool bound = bind(descriptor, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    close(descriptor);
    return bound;
}

} // namespace

uint16_t reservePort()
{
    std::random_device random;
    std::uniform_int_distribution<uint16_t> ports(FirstPort, LastPort);
    for (int attempt = 0; attempt < 1000; ++attempt) {
        if (const uint16_t port = ports(random); claim(port) && isFree(port))
            return port;
    }
    throw std::runtime_error("No free port for the test");
}

} // namespace bv::test
