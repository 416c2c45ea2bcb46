/*
 * Computes processor loads as the difference between two readings of ever-growing counters,
 * divided by the time that was on offer. The object keeps the previous sample of the machine and
 * of the process separately, and each getter replaces only its own, so the two can be read at
 * different intervals. Memory loads need no history and come straight from OperatingSystem.
 */
#include "BVSystem/Machine/SystemInformation.h"

#include "BVSystem/Files/FileSystem.h"
#include "BVSystem/Machine/OperatingSystem.h"

#include <unistd.h>

#include <algorithm>
#include <ctime>
#include <fstream>

namespace bv {
namespace {

double percent(double part, double whole)
{
    // A whole of 0, as when no time has passed or a memory figure could not be read, gives 0
    // instead of a division by zero.
    return whole > 0 ? std::clamp(100 * part / whole, 0.0, 100.0) : 0;
}

} // namespace

SystemInformation::MachineSample SystemInformation::sampleMachine()
{
    std::ifstream stream("/proc/stat");
    // A global locale with digit grouping could otherwise change how the numbers are read.
    stream.imbue(std::locale::classic());
    std::string label;
    uint64_t user = 0, nice = 0, system = 0, idle = 0, waitingForDisk = 0, interrupts = 0, softInterrupts = 0,
             stolen = 0;
    // The order is that of the "cpu" line, which sums all processors. The guest figures after
    // these are left out, because the kernel already counts them in user and nice.
    stream >> label >> user >> nice >> system >> idle >> waitingForDisk >> interrupts >> softInterrupts >> stolen;

    // Time spent waiting for the disk counts as idle, since the processor was free for other work.
    const uint64_t idleTicks = idle + waitingForDisk;
    return {idleTicks, idleTicks + user + nice + system + interrupts + softInterrupts + stolen};
}

SystemInformation::ProcessSample SystemInformation::sampleProcess()
{
    timespec used{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &used);
    // The processor time of all threads together, so it can grow faster than the clock on the
    // wall.
    return {std::chrono::steady_clock::now(),
            std::chrono::seconds(used.tv_sec) + std::chrono::nanoseconds(used.tv_nsec)};
}

void SystemInformation::initialize()
{
    m_processorCount = sysconf(_SC_NPROCESSORS_ONLN);
    m_machine = sampleMachine();
    // This is what a reading reports until the first tick after the start.
    m_machineLoad = 0;
    m_process = sampleProcess();
    m_initialized = true;
}

void SystemInformation::getGlobalCPUAndMemoryLoad(double& cpuLoad, double& memoryLoad)
{
    if (!m_initialized)
        initialize();

    // Without a new tick the old sample stays, so the next reading covers the whole time since it.
    if (const MachineSample now = sampleMachine(); now.totalTicks > m_machine.totalTicks) {
        const auto total = static_cast<double>(now.totalTicks - m_machine.totalTicks);
        // The count of ticks spent waiting for the disk can go backwards.
        const double idle = static_cast<double>(now.idleTicks) - static_cast<double>(m_machine.idleTicks);
        // If the total rose by 200 ticks and the idle count by 50, the load is 150 of 200, or 75
        // percent.
        m_machineLoad = percent(total - idle, total);
        m_machine = now;
    }
    cpuLoad = m_machineLoad;

    const auto memory = static_cast<double>(OperatingSystem::getTotalPhysicalMemory());
    memoryLoad = percent(memory - static_cast<double>(OperatingSystem::getAvailablePhysicalMemory()), memory);
}

void SystemInformation::getCurrentProcessCPUAndMemoryLoad(double& cpuLoad, double& memoryLoad)
{
    if (!m_initialized)
        initialize();

    const ProcessSample now = sampleProcess();
    const std::chrono::duration<double> used = now.used - m_process.used;
    // Two seconds on 4 processors offer 8 seconds of work; 3 seconds used are then 37.5 percent.
    const std::chrono::duration<double> offered = (now.time - m_process.time) * m_processorCount;
    cpuLoad = percent(used.count(), offered.count());
    m_process = now;

    memoryLoad = percent(static_cast<double>(OperatingSystem::getCurrentProcessResidentMemory()),
                         static_cast<double>(OperatingSystem::getTotalPhysicalMemory()));
}

std::string SystemInformation::getBuildInformation()
{
    std::string file = OperatingSystem::getCurrentExecutableDirectory() + "/BuildInfo.txt";
    if (!std::filesystem::exists(file))
        file = OperatingSystem::getEnvironmentVariableString("BRAVINE_DEV_ROOT") + "/Deployment/BuildInfo.txt";

    std::string content;
    if (uint64_t size = 0; !FileSystem::readFile(file, content, size))
        return {};
    std::erase(content, '\r');
    return "\n" + content;
}

} // namespace bv
