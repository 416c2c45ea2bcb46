#include "BVSystem/Processes/AccountTraces.h"
#include "BVSystem/Processes/ChildProcess.h"

#include <gmock/gmock.h>

#include <unistd.h>

#include <string>

namespace bv {
namespace {

using namespace std::chrono_literals;

constexpr uint32_t Account = 65507;

/// Python, as the account, without capabilities.
ChildProcess startAsAccount(const std::string& script)
{
    const std::string id = std::to_string(Account);
    ProcessOptions options{.program = "/usr/bin/setpriv",
                           .arguments = {"--reuid=" + id, "--regid=" + id, "--clear-groups", "--inh-caps=-all",
                                         "/usr/bin/python3", "-c", script}};
    options.output = ProcessOptions::Output::Capture;
    return ChildProcess::start(options);
}

TEST(AccountTraces, ProcessesAndDescriptorsInFlightAreWhatIsLeftUntilTheKernelHasFreedThem)
{
    if (::geteuid() != 0)
        return; // Only root can become another account.
    EXPECT_EQ(AccountTraces::find(Account), "");

    // A process of the account that holds a descriptor in flight, sent to a socket of its own that it has not read.
    const ChildProcess holder = startAsAccount(R"(import array, socket, sys, time
one, other = socket.socketpair(socket.AF_UNIX, socket.SOCK_DGRAM)
one.sendmsg([b"x"], [(socket.SOL_SOCKET, socket.SCM_RIGHTS, array.array("i", [sys.stdin.fileno()]))])
print("ready", flush=True)
time.sleep(60)
)");
    ASSERT_EQ(holder.readLine(), "ready");
    EXPECT_EQ(AccountTraces::find(Account), "1 process, descriptors in flight on local sockets");
    holder.kill();
    holder.wait();
    // Its sockets closed with it, and what was in flight on them with them.
    EXPECT_EQ(AccountTraces::waitUntilGone(Account, 10s), "");

    // Sockets sent over themselves are held by no process once the sender ends, and freed only by the kernel's
    // collector, a while later: the account is clear once it has.
    const ChildProcess sender = startAsAccount(R"(import array, socket
for round in range(64):
    one, other = socket.socketpair(socket.AF_UNIX, socket.SOCK_DGRAM)
    for end, sent in ((one, other), (other, one)):
        end.sendmsg([b"x"], [(socket.SOL_SOCKET, socket.SCM_RIGHTS, array.array("i", [sent.fileno()]))])
print("sent")
)");
    EXPECT_EQ(sender.readLine(), "sent");
    EXPECT_EQ(sender.wait(), 0);
    EXPECT_EQ(AccountTraces::waitUntilGone(Account, 30s), "");
}

} // namespace
} // namespace bv
