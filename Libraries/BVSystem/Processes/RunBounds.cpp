#include "BVSystem/Processes/RunBounds.h"

#include "BVSystem/Machine/MachineEnvironment.h"
#include "BVSystem/Machine/OperatingSystem.h"

#include <charconv>
#include <stdexcept>

namespace bv {

namespace {

constexpr uint64_t mebibyte = uint64_t(1) << 20;

} // namespace

RunBounds RunBounds::fromSettings()
{
    // A real simulation runs for days at most, and shares the machine with the services, the database and other runs:
    // one run may take half of its memory.
    RunBounds bounds;
    bounds.cpuSeconds = readSetting("BRAVINE_RUN_CPU_SECONDS", 48 * 3600);
    bounds.memoryBytes =
        readSetting("BRAVINE_RUN_MEMORY_MIB", OperatingSystem::getTotalPhysicalMemory() / 2 / mebibyte) * mebibyte;
    return bounds;
}

uint64_t RunBounds::readSetting(const char* name, uint64_t fallback)
{
    const std::string text = MachineEnvironment::lookUp(name);
    if (text.empty())
        return fallback;
    uint64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || value == 0)
        throw std::runtime_error(std::string("The setting ") + name + " must be a whole positive number, not \"" +
                                 text + "\"");
    return value;
}

std::string RunBounds::describeMemoryReached() const
{
    return "needed more memory than a run may hold, " + std::to_string(memoryBytes / mebibyte) +
           " MiB (BRAVINE_RUN_MEMORY_MIB)";
}

std::string RunBounds::describeProcessorTimeReached() const
{
    return "needed more processor time than a run may use, " + std::to_string(cpuSeconds) +
           " s (BRAVINE_RUN_CPU_SECONDS)";
}

} // namespace bv
