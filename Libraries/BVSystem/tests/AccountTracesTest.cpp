#include "BVSystem/Processes/AccountTraces.h"
#include "BVSystem/Processes/ForkedWork.h"

#include <gmock/gmock.h>

#include <grp.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstring>

namespace bv {
namespace {

using namespace std::chrono_literals;

/// Sends `sent` over the socket in a message that nobody reads.
bool sendDescriptor(int socket, int sent)
{
    char control[CMSG_SPACE(sizeof(sent))] = {};
    char byte = 0;
    iovec data{&byte, 1};
    msghdr message{};
    message.msg_iov = &data;
    message.msg_iovlen = 1;
    message.msg_control = control;
    message.msg_controllen = sizeof(control);
    cmsghdr* header = CMSG_FIRSTHDR(&message);
    header->cmsg_level = SOL_SOCKET;
    header->cmsg_type = SCM_RIGHTS;
    header->cmsg_len = CMSG_LEN(sizeof(sent));
    std::memcpy(CMSG_DATA(header), &sent, sizeof(sent));
    return ::sendmsg(socket, &message, 0) == 1;
}

bool becomeAccount(uint32_t account)
{
    return ::setgroups(0, nullptr) == 0 && ::setgid(account) == 0 && ::setuid(account) == 0;
}

TEST(AccountTraces, ProcessesAndDescriptorsInFlightAreWhatIsLeftUntilTheKernelHasFreedThem)
{
    if (::geteuid() != 0)
        return; // Only root can become another account.
    constexpr uint32_t account = 65507;
    EXPECT_EQ(AccountTraces::find(account), "");

    // A process of the account that holds a descriptor in flight, sent to a socket of its own that it has not read.
    {
        ForkedWork holder([](int output) {
            int pair[2];
            if (!becomeAccount(account) || ::socketpair(AF_UNIX, SOCK_DGRAM, 0, pair) != 0 ||
                !sendDescriptor(pair[1], STDIN_FILENO))
                return 1;
            ForkedWork::writeAll(output, "ready");
            ::pause();
            return 0;
        });
        ASSERT_EQ(holder.read(60s), "ready");
        EXPECT_EQ(AccountTraces::find(account), "1 process, descriptors in flight on local sockets");
        holder.kill();
        holder.wait();
    }
    // Its sockets closed with it, and what was in flight on them with them.
    EXPECT_EQ(AccountTraces::waitUntilGone(account, 10s), "");

    // A socket sent over itself is held by no process once the sender ends, and freed only by the kernel's collector,
    // a while later: the account waits for that, and is then clear.
    {
        ForkedWork sender([](int) {
            int pair[2];
            if (!becomeAccount(account) || ::socketpair(AF_UNIX, SOCK_DGRAM, 0, pair) != 0)
                return 1;
            for (int round = 0; round < 64; ++round)
                if (!sendDescriptor(pair[1], pair[0]) || !sendDescriptor(pair[0], pair[1]))
                    return 2;
            return 0;
        });
        ASSERT_EQ(sender.wait(), 0);
    }
    EXPECT_EQ(AccountTraces::waitUntilGone(account, 30s), "");
    EXPECT_EQ(AccountTraces::find(account), "");
}

} // namespace
} // namespace bv
