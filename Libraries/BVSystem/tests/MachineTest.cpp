/*
 * Checks the processor and memory figures against what the test process itself uses, and the
 * lookup of the build information. The load test burns a known amount of processor time between
 * two readings and derives its bounds from clock times taken around them, so it holds on a busy
 * machine as well.
 */
#include "BVSystem/Files/FileSystem.h"
#include "BVSystem/Files/ScratchFolder.h"
#include "BVSystem/Machine/OperatingSystem.h"
#include "BVSystem/Machine/SystemInformation.h"
#include "Support/Sandbox/Folders.h"

#include <gmock/gmock.h>
#include <sys/resource.h>
#include <unistd.h>

#include <thread>

namespace bv {
namespace {

double usedSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           1e-6 * double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec);
}

double clockSeconds()
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

TEST(SystemInformation, ProcessorLoadIsTheShareOfAllProcessors)
{
    // On a busy machine this process gets less than a processor, so the bounds come from what it did get.
    constexpr double Work = 0.3;
    SystemInformation information;
    const double outerStart = clockSeconds();
    information.initialize();
    // The first sample is taken somewhere inside initialize(), so the measured interval is at
    // least innerStart to innerEnd and at most outerStart to the clock reading after the queries.
    const double innerStart = clockSeconds();
    // Spins until processor time, not clock time, has grown by Work.
    for (const double start = usedSeconds(); usedSeconds() < start + Work;) {
    }
    const double innerEnd = clockSeconds();

    double process = 0, machine = 0, memory = 0;
    information.getCurrentProcessCPUAndMemoryLoad(process, memory);
    information.getGlobalCPUAndMemoryLoad(machine, memory);
    // With 8 processors this is 100 * 0.3 / 8 = 3.75; if the outer interval lasts 0.5 s, the
    // lowest load is 7.5 percent.
    const double share = 100 * Work / double(sysconf(_SC_NPROCESSORS_ONLN));
    const double lowest = share / (clockSeconds() - outerStart);
    EXPECT_GT(process, 0.95 * lowest);
    EXPECT_LT(process, 1.1 * share / (innerEnd - innerStart));
    EXPECT_GT(machine, 0.5 * lowest);

    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    information.getCurrentProcessCPUAndMemoryLoad(process, memory);
    // The load has to count from the previous call: the sleep alone gives nearly 0, whereas
    // counting from initialize() would exceed this bound of a fifth of one processor.
    EXPECT_LT(process, 0.2 * share / Work);
}

TEST(SystemInformation, MemoryFiguresFollowWhatIsUsed)
{
    const uint64_t total = OperatingSystem::getTotalPhysicalMemory();
    EXPECT_EQ(total, uint64_t(sysconf(_SC_PHYS_PAGES) * sysconf(_SC_PAGESIZE)));
    EXPECT_THAT(OperatingSystem::getAvailablePhysicalMemory(), testing::AllOf(testing::Gt(0U), testing::Lt(total)));
    EXPECT_LT(OperatingSystem::getAvailableVirtualMemory(), OperatingSystem::getTotalVirtualMemory());

    SystemInformation information;
    double processor = 0, before = 0, after = 0;
    information.getCurrentProcessCPUAndMemoryLoad(processor, before);
    // Filling the block makes its pages resident. On a machine with 16 GiB, 64 MiB raise the load
    // by about 0.39 percent, which the check below turns back into bytes.
    const std::string block(64 << 20, 'x');
    information.getCurrentProcessCPUAndMemoryLoad(processor, after);
    EXPECT_GT((after - before) / 100 * double(total), 0.9 * double(block.size()));
}

TEST(SystemInformation, BuildInformationFallsBackToTheDevelopmentRoot)
{
    ASSERT_TRUE(std::filesystem::equivalent(OperatingSystem::getCurrentExecutableDirectory(), test::testsFolder()));
    const ScratchFolder root("root");
    setenv("BRAVINE_DEV_ROOT", root.getPath().c_str(), 1);
    EXPECT_EQ(SystemInformation::getBuildInformation(), "");

    std::filesystem::create_directory(root.getPath() / "Deployment");
    FileSystem::replaceFile(root.getPath() / "Deployment/BuildInfo.txt", "A\r\nB\n");
    // The text gets a leading line break, and carriage returns are dropped.
    EXPECT_EQ(SystemInformation::getBuildInformation(), "\nA\nB\n");
}

} // namespace
} // namespace bv
