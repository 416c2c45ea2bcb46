#include "BVSystem/Processes/ForkedWork.h"

#include <fcntl.h>
#include <gmock/gmock.h>
#include <sys/socket.h>
#include <unistd.h>

#include <csignal>
#include <string>

namespace bv {
namespace {

using namespace std::chrono_literals;

std::string readAll(ForkedWork& work)
{
    std::string text;
    for (;;) {
        const std::optional<std::string> piece = work.read(60s);
        if (piece && piece->empty())
            return text;
        if (piece)
            text += *piece;
    }
}

TEST(ForkedWork, TheCopyWritesToItsPipeAndEndsWithItsResult)
{
    ForkedWork work([](int output) { return ForkedWork::writeAll(output, "from the copy") ? 7 : 1; });
    EXPECT_EQ(readAll(work), "from the copy");
    EXPECT_EQ(work.wait(), 7);
}

TEST(ForkedWork, TheCopyInheritsNoDescriptorButItsPipeAndTheStandardStreams)
{
    // Neither a descriptor without close-on-exec nor a socket of this process reaches the copy.
    // Numbers far above those that the copy's pipe may take.
    const int file = fcntl(open("/dev/null", O_RDONLY), F_DUPFD, 50);
    int pair[2];
    ASSERT_EQ(socketpair(AF_UNIX, SOCK_STREAM, 0, pair), 0);
    pair[0] = fcntl(pair[0], F_DUPFD, 60);
    ForkedWork work([&](int output) {
        int open = 0;
        for (int descriptor = 0; descriptor < 1024; ++descriptor)
            open += fcntl(descriptor, F_GETFD) != -1 && descriptor != output ? 1 : 0;
        const bool leaked = fcntl(file, F_GETFD) != -1 || fcntl(pair[0], F_GETFD) != -1;
        return leaked ? 100 : open;
    });
    EXPECT_EQ(work.wait(), 3);
    close(file);
    close(pair[0]);
    close(pair[1]);
}

TEST(ForkedWork, AFaultEndsTheCopyOnlyAndIsToldBySignal)
{
    // This process ignores SIGPIPE and may handle faults; the copy gets the default actions.
    const auto previous = std::signal(SIGSEGV, [](int) { _exit(99); });
    ForkedWork crash([](int) {
        std::raise(SIGSEGV);
        return 0;
    });
    const int code = crash.wait();
    std::signal(SIGSEGV, previous);
    EXPECT_EQ(code, 128 + SIGSEGV);
    EXPECT_EQ(ForkedWork::describeEnd(code), "signal 11 (Segmentation fault)");
    EXPECT_EQ(ForkedWork::describeEnd(3), "exit code 3");

    ForkedWork thrown([](int) -> int { throw std::string("not caught by the work"); });
    EXPECT_EQ(thrown.wait(), 1);
}

TEST(ForkedWork, ACopyThatDoesNotEndIsKilled)
{
    ForkedWork endless([](int) {
        for (;;)
            pause();
        return 0;
    });
    EXPECT_FALSE(endless.read(50ms));
    endless.kill();
    EXPECT_EQ(endless.wait(), 128 + SIGKILL);
    EXPECT_EQ(readAll(endless), "");
}

} // namespace
} // namespace bv
