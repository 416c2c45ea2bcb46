// Prints, in microseconds, the time to enter a network of its own in which a copy of this process holds 64 sockets,
// as the watch of a sandbox enters it once; the time of a look at those sockets; the time of a look at the sockets of
// this process's network, as for a sandbox that shares it; and the time of the walk of the copy's processes, which
// each look of the watch also takes. Last, the ratio of the look at the sockets to the walk.

#include "BVSystem/Network/SocketMemory.h"
#include "BVSystem/Processes/ProcessTreeUsage.h"

#include <sched.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <functional>
#include <iostream>
#include <set>
#include <stdexcept>
#include <vector>

namespace {

constexpr int Rounds = 20;
constexpr int CallsPerRound = 25;

/// A copy of this process, in a user and network namespace of its own, that holds 32 local pairs with a little in each.
pid_t startSandboxLike()
{
    int ready[2];
    if (::pipe(ready) != 0)
        throw std::runtime_error("No pipe");
    const pid_t copy = ::fork();
    if (copy == 0) {
        if (::unshare(CLONE_NEWUSER | CLONE_NEWNET) != 0)
            ::_exit(1);
        for (int pair = 0; pair < 32; ++pair) {
            int ends[2];
            if (::socketpair(AF_UNIX, SOCK_STREAM, 0, ends) != 0 || ::send(ends[0], "x", 1, 0) != 1)
                ::_exit(1);
        }
        (void)!::write(ready[1], "x", 1);
        ::pause();
        ::_exit(0);
    }
    ::close(ready[1]);
    char byte = 0;
    const bool started = ::read(ready[0], &byte, 1) == 1;
    ::close(ready[0]);
    if (!started)
        throw std::runtime_error("The copy did not start");
    return copy;
}

double median(std::vector<double> times)
{
    std::ranges::sort(times);
    return times[times.size() / 2];
}

} // namespace

int main()
{
    const pid_t copy = startSandboxLike();
    const std::set<uint64_t> heldInThisNetwork;
    const bv::net::SocketMemory machine;
    const bv::net::SocketMemory inside = bv::net::SocketMemory::of(uint64_t(copy));
    const std::vector<std::function<void()>> steps = {
        [&] { bv::net::SocketMemory::of(uint64_t(copy)); },
        [&] { inside.measure(); },
        [&] { machine.measure(&heldInThisNetwork); },
        [&] { bv::ProcessTreeUsage::measure(uint64_t(copy)); },
    };
    // The steps take turns, so that a change in the machine's load meets them alike.
    std::vector<std::vector<double>> times(steps.size());
    for (int round = 0; round < Rounds; ++round)
        for (size_t step = 0; step < steps.size(); ++step)
            for (int call = 0; call < CallsPerRound; ++call) {
                const auto start = std::chrono::steady_clock::now();
                steps[step]();
                times[step].push_back(
                    std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
            }
    ::kill(copy, SIGKILL);
    ::waitpid(copy, nullptr, 0);

    const char* names[] = {"enter its network", "look in its network", "look in this network", "walk its processes"};
    for (size_t step = 0; step < steps.size(); ++step)
        std::cout << names[step] << ": " << median(times[step]) << " us\n";
    std::cout << median(times[1]) / median(times[3]) << '\n';
}
