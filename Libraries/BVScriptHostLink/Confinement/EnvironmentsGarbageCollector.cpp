#include "BVScriptHostLink/Confinement/EnvironmentsGarbageCollector.h"

#include "BVCore/Logging/Log.h"
#include "BVSystem/Files/FolderTree.h"

#include <algorithm>
#include <filesystem>
#include <vector>

namespace bv::scripthost {

namespace {

constexpr const char* ReservedNames[] = {"CoreEnvironment", "PythonBuildTools", "PyritEnvironment",
                                         "OpenEMSEnvironment"};

/// The runners write below the root, so a link there is never followed: it is no environment.
std::vector<std::filesystem::path> listFolders(const std::filesystem::path& root)
{
    std::vector<std::filesystem::path> folders;
    for (const auto& entry : std::filesystem::directory_iterator(root))
        if (entry.symlink_status().type() == std::filesystem::file_type::directory)
            folders.push_back(entry.path());
    return folders;
}

} // namespace

void EnvironmentsGarbageCollector::run()
{
    BV_LOG_DETAILED("Started garbage collector.");
    try {
        markForCleanup(std::chrono::system_clock::now());
        removeMarkedEnvironments();
    } catch (const std::exception& error) {
        BV_LOG_ERROR("EnvironmentsGarbageCollector crashed: " << error.what());
    }
}

void EnvironmentsGarbageCollector::markForCleanup(std::chrono::system_clock::time_point now)
{
    BV_LOG_DETAILED("Marking environments for cleanup");
    const std::vector<std::filesystem::path> folders = listFolders(m_root);
    if (folders.size() <= EnvironmentLimit)
        return;
    const std::string& current = m_inUse;
    for (const std::filesystem::path& folder : folders) {
        const std::string name = folder.filename().string();
        if (std::find(std::begin(ReservedNames), std::end(ReservedNames), name) != std::end(ReservedNames))
            continue;
        if (!current.empty() && name == current)
            continue; // in use
        if (name.find(RemovalSuffix) != std::string::npos)
            continue;
        // The folder's time is set whenever an environment is used, since access times are often not kept.
        std::error_code error;
        const auto written = std::filesystem::last_write_time(folder, error);
        if (!error) {
            const auto used = std::chrono::file_clock::to_sys(written);
            if (now - used <= std::chrono::days(DaysKept))
                continue;
        }
        std::filesystem::rename(folder, folder.string() + RemovalSuffix);
        BV_LOG_DETAILED("Marked environment for removal: " << folder.string());
    }
}

void EnvironmentsGarbageCollector::removeMarkedEnvironments()
{
    BV_LOG_DETAILED("Removing marked environments");
    // The runners of the owner may change the environments meanwhile, so the removal follows no link that one of them
    // puts in a folder's place, and no path below the root grows too long for it.
    const auto isKept = [](std::string_view name, bool isFolder) {
        return !isFolder || name.find(RemovalSuffix) == std::string_view::npos;
    };
    if (!FolderTree::removeEntries(m_root, isKept))
        BV_LOG_ERROR("Not every marked environment in " << m_root.string() << " could be removed");
}

} // namespace bv::scripthost
