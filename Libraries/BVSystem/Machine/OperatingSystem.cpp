/*
 * Answers questions about this process and its machine from the environment, from /proc and from
 * system calls. The memory figures share one reader of "label: number kB" lines, and the
 * wide-character functions convert the results of the narrow ones. Nothing is cached, so each call
 * asks the system again.
 */
#include "BVSystem/Machine/OperatingSystem.h"

#include "BVSystem/Text/NumberText.h"
#include "BVSystem/Text/WideText.h"

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>

namespace bv {
namespace {

/// The bytes of a line such as "MemTotal:   16384 kB"; 0 when there is none.
uint64_t readMemoryFigure(const char* file, std::string_view label)
{
    std::ifstream stream(file);
    for (std::string line; std::getline(stream, line);) {
        // The label includes its colon, so a longer label with the same beginning does not match.
        // A figure of 16384 kB becomes 16777216 bytes; one that cannot be parsed becomes 0.
        if (line.starts_with(label))
            return NumberText::parsePrefix<uint64_t>(std::string_view(line).substr(label.size())).value_or(0) * 1024;
    }
    return 0;
}

} // namespace

char* OperatingSystem::getEnvironmentVariable(const char* name)
{
    const char* value = std::getenv(name);
    return value ? strdup(value) : nullptr;
}

std::string OperatingSystem::getEnvironmentVariableString(const char* name)
{
    const char* value = std::getenv(name);
    return value ? value : "";
}

std::string OperatingSystem::getCurrentExecutableFilePath()
{
    // The system marks a program whose file was replaced while it runs, as an update or a rebuild does.
    constexpr std::string_view Replaced = " (deleted)";
    std::string path = std::filesystem::read_symlink("/proc/self/exe");
    if (path.ends_with(Replaced))
        path.resize(path.size() - Replaced.size());
    return path;
}

std::wstring OperatingSystem::getCurrentExecutableFilePathW()
{
    return WideText::fromUtf8(getCurrentExecutableFilePath());
}

std::string OperatingSystem::getCurrentExecutableDirectory()
{
    const std::string path = getCurrentExecutableFilePath();
    // "/opt/app/tool" gives "/opt/app". A program directly in the root folder gives an empty
    // string, to which "/name" can still be appended.
    return path.substr(0, path.rfind('/'));
}

std::wstring OperatingSystem::getCurrentExecutableDirectoryW()
{
    return WideText::fromUtf8(getCurrentExecutableDirectory());
}

uint64_t OperatingSystem::getCurrentProcessID()
{
    return static_cast<uint64_t>(getpid());
}

uint64_t OperatingSystem::getTotalPhysicalMemory()
{
    return readMemoryFigure("/proc/meminfo", "MemTotal:");
}

uint64_t OperatingSystem::getAvailablePhysicalMemory()
{
    return readMemoryFigure("/proc/meminfo", "MemAvailable:");
}

uint64_t OperatingSystem::getTotalVirtualMemory()
{
    constexpr uint64_t UserAddressSpace = uint64_t{1} << 47;
    // Starting from no limit means that a failed query falls back to the whole address space
    // below.
    rlimit limit{RLIM_INFINITY, RLIM_INFINITY};
    getrlimit(RLIMIT_AS, &limit);
    // Without a limit the system reports RLIM_INFINITY, which is larger than 2^47 bytes (128 TiB),
    // so the smaller figure is used.
    return std::min<uint64_t>(limit.rlim_cur, UserAddressSpace);
}

uint64_t OperatingSystem::getAvailableVirtualMemory()
{
    const uint64_t total = getTotalVirtualMemory();
    // The mapped size is capped at the total, because an unsigned subtraction would otherwise wrap
    // round to a huge number.
    return total - std::min(total, readMemoryFigure("/proc/self/status", "VmSize:"));
}

uint64_t OperatingSystem::getCurrentProcessResidentMemory()
{
    return readMemoryFigure("/proc/self/status", "VmRSS:");
}

void OperatingSystem::ignoreBrokenPipes()
{
    std::signal(SIGPIPE, SIG_IGN);
}

} // namespace bv
