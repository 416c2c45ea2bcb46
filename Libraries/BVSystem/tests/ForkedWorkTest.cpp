#include "BVSystem/Processes/ForkedWork.h"

#include <fcntl.h>
#include <gmock/gmock.h>
#include <sys/socket.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <new>
#include <string>
#include <utility>
#include <vector>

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

/// Sets the machine environment's variable for as long as it lives.
class Setting {
public:
    Setting(const char* name, const char* value) : m_name(name) { ::setenv(name, value, 1); }
    ~Setting() { ::unsetenv(m_name); }

private:
    const char* m_name;
};

/// Takes memory in blocks of 8 MiB, each written, up to the given total; 0 when it got all of it.
int take(size_t mebibytes)
{
    std::vector<std::vector<char>> blocks;
    for (size_t taken = 0; taken < mebibytes; taken += 8)
        blocks.emplace_back(size_t(8) << 20, 'x');
    return 0;
}

TEST(ForkedWork, TheCopyRunsUnderTheBoundsOfARunAndOneThatItReachesIsNamed)
{
    const Setting memory("BRAVINE_RUN_MEMORY_MIB", "96");
    const Setting processorTime("BRAVINE_RUN_CPU_SECONDS", "1");

    // The bound counts what the copy takes beyond the address space that it inherits, however large that is.
    const std::vector<char> inherited(size_t(256) << 20, 'x');
    ForkedWork within([](int) { return take(64); });
    EXPECT_EQ(within.wait(), 0);
    EXPECT_EQ(within.describeBoundReached(0), "");

    // Beyond it, an allocation of C++ fails, or one of C, which a library (VTK's arrays among them) reports by throwing
    // std::bad_alloc itself, past the handler of C++'s allocations.
    const std::pair<const char*, std::function<int(int)>> allocations[] = {
        {"C++", [](int) { return take(1024); }},
        {"C", [](int) {
             void* const block = std::malloc(size_t(1) << 30);
             if (!block)
                 throw std::bad_alloc();
             std::free(block);
             return 0;
         }}};
    for (const auto& [kind, work] : allocations) {
        ForkedWork beyond(work);
        const int code = beyond.wait();
        EXPECT_EQ(code, ForkedWork::MemoryBoundCode) << kind;
        EXPECT_EQ(beyond.describeBoundReached(code),
                  "needed more memory than a run may hold, 96 MiB (BRAVINE_RUN_MEMORY_MIB)")
            << kind;
    }

    // A copy that ignores the kernel's warning is killed a second later.
    for (const bool ignoresWarning : {false, true}) {
        ForkedWork spinning([ignoresWarning](int) {
            if (ignoresWarning)
                std::signal(SIGXCPU, SIG_IGN);
            volatile uint64_t turns = 0;
            for (;;)
                turns = turns + 1;
            return 0;
        });
        const int end = spinning.wait();
        EXPECT_EQ(end, 128 + (ignoresWarning ? SIGKILL : SIGXCPU));
        EXPECT_EQ(spinning.describeBoundReached(end),
                  "needed more processor time than a run may use, 1 s (BRAVINE_RUN_CPU_SECONDS)");
    }

    // Should the machine run out of memory, the copy is ended before this process.
    ForkedWork score([](int output) {
        std::string value;
        std::ifstream("/proc/self/oom_score_adj") >> value;
        return ForkedWork::writeAll(output, value) ? 0 : 1;
    });
    EXPECT_EQ(readAll(score), "1000");

    // A killed copy that used little processor time reached no bound.
    ForkedWork killed([](int) {
        pause();
        return 0;
    });
    killed.kill();
    EXPECT_EQ(killed.describeBoundReached(killed.wait()), "");
}

TEST(ForkedWork, ABoundSetToNoWholeNumberIsRefusedByItsName)
{
    const Setting memory("BRAVINE_RUN_MEMORY_MIB", "lots");
    EXPECT_THAT([] { ForkedWork([](int) { return 0; }); },
                testing::ThrowsMessage<std::runtime_error>(testing::HasSubstr("BRAVINE_RUN_MEMORY_MIB")));
}

} // namespace
} // namespace bv
