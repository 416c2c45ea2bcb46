#include "BVSystem/Files/ScratchFolder.h"

#include "BVSystem/Exceptions/Exception.h"
#include "BVSystem/Files/FileSystem.h"

#include <unistd.h>

#include <cstdlib>
#include <map>
#include <mutex>

namespace bv {

namespace {

/// The folders that live objects own, with the process that created each: a forked child inherits the list, but
/// the folders stay its parent's.
struct LiveFolders {
    std::mutex mutex;
    std::map<const ScratchFolder*, std::pair<pid_t, std::filesystem::path>> folders;
};

LiveFolders& liveFolders()
{
    static LiveFolders* const folders = new LiveFolders; // never destroyed: endProcess may run during static exit
    return *folders;
}

void forget(const ScratchFolder* folder)
{
    LiveFolders& live = liveFolders();
    const std::lock_guard lock(live.mutex);
    live.folders.erase(folder);
}

} // namespace

ScratchFolder::ScratchFolder(std::string_view prefix, const std::filesystem::path& parent)
{
    const std::string name = std::string(prefix) + "-XXXXXX";
    std::error_code error;
    const std::filesystem::path folder = parent.empty() ? std::filesystem::temp_directory_path(error) : parent;
    std::string path = folder / name;

    if (!FileSystem::isPlainName(name))
        error = std::make_error_code(std::errc::invalid_argument);
    if (!error && !mkdtemp(path.data()))
        error.assign(errno, std::generic_category());
    if (error)
        throw FileException("Failed to create the temporary folder \"" + path + "\": " + error.message());
    m_path = std::filesystem::absolute(path);

    LiveFolders& live = liveFolders();
    const std::lock_guard lock(live.mutex);
    live.folders.emplace(this, std::pair(getpid(), m_path));
}

ScratchFolder::~ScratchFolder()
{
    LiveFolders& live = liveFolders();
    bool isKept = false;
    {
        const std::lock_guard lock(live.mutex);
        isKept = live.folders.erase(this) == 0;
    }
    if (std::error_code ignored; !isKept)
        std::filesystem::remove_all(m_path, ignored);
}

void ScratchFolder::keep()
{
    forget(this);
}

void ScratchFolder::removeAllLeft()
{
    LiveFolders& live = liveFolders();
    // The lock is never given back: the process ends, and a folder that another thread creates meanwhile is left.
    live.mutex.lock();
    for (const auto& [object, owner] : live.folders)
        if (std::error_code ignored; owner.first == getpid())
            std::filesystem::remove_all(owner.second, ignored);
    live.folders.clear();
}

} // namespace bv
