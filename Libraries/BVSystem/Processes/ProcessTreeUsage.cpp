/*
 * Adds up the threads, memory, memory files and sockets of a process and its descendants from what
 * /proc shows. The measurement first takes a list of all processes with their parents, turns it
 * round into a map from parent to children, and then walks down from the root, reading each
 * process's folder on the way. Processes may end during the walk; what can no longer be read adds
 * nothing, while the thread count still comes from the first list.
 */
#include "BVSystem/Processes/ProcessTreeUsage.h"

#include "BVSystem/Processes/ProcessStat.h"

#include <sys/stat.h>
#include <unistd.h>

#include <charconv>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace bv {
namespace {

// Reads only the leading digits, so "4711]" gives 4711; text that starts with no digit gives 0.
uint64_t toNumber(std::string_view text)
{
    uint64_t value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

/// "Pss:" of /proc/<id>/smaps_rollup, in bytes; the resident size where that cannot be read.
uint64_t readProportionalBytes(const std::filesystem::path& folder)
{
    std::ifstream rollup(folder / "smaps_rollup");
    for (std::string line; std::getline(rollup, line);)
        if (line.starts_with("Pss:")) {
            // The kernel states this value in kB: "Pss: 1500 kB" gives 1500 * 1024 = 1536000
            // bytes.
            const size_t digits = line.find_first_of("0123456789");
            return digits == std::string::npos ? 0 : toNumber(std::string_view(line).substr(digits)) * 1024;
        }
    // The second number of statm is the resident size in pages. If the file cannot be read, it
    // stays 0 and so does the result.
    std::ifstream statm(folder / "statm");
    uint64_t size = 0, resident = 0;
    statm >> size >> resident;
    return resident * static_cast<uint64_t>(::sysconf(_SC_PAGESIZE));
}

/// Adds the memory files that the process's descriptors name and that `seen` does not hold yet, and its sockets.
void addDescriptors(const std::filesystem::path& folder, std::set<std::pair<uint64_t, uint64_t>>& seen,
                    ProcessTreeUsage& usage)
{
    std::error_code error;
    for (std::filesystem::directory_iterator descriptor(folder / "fd", error), end; !error && descriptor != end;
         descriptor.increment(error)) {
        std::error_code unreadable;
        // The kernel names them "/memfd:NAME (deleted)", and sockets "socket:[INODE]".
        const std::string target = std::filesystem::read_symlink(descriptor->path(), unreadable).native();
        if (constexpr std::string_view socket = "socket:["; target.starts_with(socket)) {
            usage.socketInodes.insert(toNumber(std::string_view(target).substr(socket.size())));
            continue;
        }
        if (!target.starts_with("/memfd:"))
            continue;
        struct stat file {};
        // Following the descriptor's link in /proc reaches the open file itself, although its
        // shown name exists in no folder.
        if (::stat(descriptor->path().c_str(), &file) != 0)
            continue;
        // Device and inode identify the file, however many descriptors or processes hold it.
        // Blocks count 512 bytes each and cover only what is allocated, so a file of 1 GiB with
        // one page of 4096 bytes written counts as 8 blocks.
        if (seen.emplace(file.st_dev, file.st_ino).second)
            usage.memoryFileBytes += static_cast<uint64_t>(file.st_blocks) * 512;
    }
}

} // namespace

ProcessTreeUsage ProcessTreeUsage::measure(uint64_t rootProcessID)
{
    std::map<uint64_t, ProcessStat> processes;
    std::error_code error;
    for (std::filesystem::directory_iterator folder("/proc", error), end; !error && folder != end;
         folder.increment(error)) {
        const std::string name = folder->path().filename().string();
        // Only the folders named by a number are processes.
        if (name.empty() || name.find_first_not_of("0123456789") != std::string::npos)
            continue;
        if (const std::optional<ProcessStat> stat = ProcessStat::read(toNumber(name)))
            processes.emplace(toNumber(name), *stat);
    }
    std::multimap<uint64_t, uint64_t> children;
    for (const auto& [id, entry] : processes)
        children.emplace(entry.parent, id);

    ProcessTreeUsage usage;
    if (!processes.contains(rootProcessID))
        return usage;
    // Shared by the whole walk, so that a file held by both a parent and its child is counted
    // once.
    std::set<std::pair<uint64_t, uint64_t>> memoryFiles;
    std::vector<uint64_t> pending{rootProcessID};
    while (!pending.empty()) {
        const uint64_t id = pending.back();
        pending.pop_back();
        // The entry exists for every pending ID: the root was checked above, and the children come
        // from the same map.
        usage.threads += processes[id].threads;
        usage.processIDs.push_back(id);
        const std::filesystem::path folder = std::filesystem::path("/proc") / std::to_string(id);
        usage.memoryBytes += readProportionalBytes(folder);
        addDescriptors(folder, memoryFiles, usage);
        const auto [first, last] = children.equal_range(id);
        for (auto child = first; child != last; ++child)
            pending.push_back(child->second);
    }
    return usage;
}

} // namespace bv
