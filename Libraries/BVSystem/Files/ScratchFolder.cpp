#include "BVSystem/Files/ScratchFolder.h"

#include "BVSystem/Exceptions/Exception.h"
#include "BVSystem/Files/FileSystem.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <map>
#include <mutex>
#include <set>
#include <vector>
#include <cctype>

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

constexpr std::string_view LockSuffix = ".lock";

std::string lockPathOf(const std::filesystem::path& folder)
{
    return folder.native() + std::string(LockSuffix);
}

/// Makes the folder's lock file and holds it locked. The file is locked under a name of its own and only then given
/// the name that others look for, so a lock file that others see is always locked by its maker while he lives.
Descriptor lockFolder(const std::filesystem::path& folder)
{
    std::string draft = folder.native() + ".lock-XXXXXX";
    Descriptor lock(::mkostemp(draft.data(), O_CLOEXEC));
    if (!lock.isOpen())
        return {};
    if (::flock(lock.get(), LOCK_EX | LOCK_NB) != 0 || ::rename(draft.c_str(), lockPathOf(folder).c_str()) != 0) {
        ::unlink(draft.c_str());
        return {};
    }
    return lock;
}

void unlockFolder(const std::filesystem::path& folder, Descriptor& lock)
{
    if (lock.isOpen())
        ::unlink(lockPathOf(folder).c_str());
    lock.close();
}

/// Whether `name` is "<prefix>-" and the six characters of a random name, followed by the lock file's suffix.
bool isLockName(std::string_view name, std::string_view prefix)
{
    const size_t length = prefix.size() + 1 + 6 + LockSuffix.size();
    if (name.size() != length || name.substr(0, prefix.size()) != prefix || name[prefix.size()] != '-' ||
        name.substr(length - LockSuffix.size()) != LockSuffix)
        return false;
    for (const char c : name.substr(prefix.size() + 1, 6))
        if (!std::isalnum(static_cast<unsigned char>(c)))
            return false;
    return true;
}

/// The first folder of a prefix in a parent that a process makes clears what killed processes left there; one look
/// a process is enough, as what is left behind only grows when a process dies.
void removeAbandonedOnce(std::string_view prefix, const std::filesystem::path& parent)
{
    static std::mutex mutex;
    static std::set<std::pair<std::string, std::string>>* const looked = new std::set<std::pair<std::string, std::string>>;
    {
        const std::lock_guard lock(mutex);
        if (!looked->emplace(std::string(prefix), parent.native()).second)
            return;
    }
    ScratchFolder::removeAbandoned(prefix, parent);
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
    m_lock = lockFolder(m_path);
    removeAbandonedOnce(prefix, m_path.parent_path());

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
    unlockFolder(m_path, m_lock);
}

void ScratchFolder::keep()
{
    forget(this);
    unlockFolder(m_path, m_lock);
}

void ScratchFolder::removeAllLeft()
{
    LiveFolders& live = liveFolders();
    // The lock is never given back: the process ends, and a folder that another thread creates meanwhile is left.
    live.mutex.lock();
    for (const auto& [object, owner] : live.folders)
        if (std::error_code ignored; owner.first == getpid()) {
            std::filesystem::remove_all(owner.second, ignored);
            ::unlink(lockPathOf(owner.second).c_str());
        }
    live.folders.clear();
}

size_t ScratchFolder::removeAbandoned(std::string_view prefix, const std::filesystem::path& parent)
{
    std::vector<std::string> names;
    if (DIR* folder = ::opendir(parent.c_str())) {
        while (const dirent* entry = ::readdir(folder))
            if (isLockName(entry->d_name, prefix))
                names.emplace_back(entry->d_name);
        ::closedir(folder);
    }

    size_t removed = 0;
    for (const std::string& name : names) {
        const std::filesystem::path lockPath = parent / name;
        const Descriptor lock(::open(lockPath.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK));
        struct stat opened {}, named {};
        // A lock that somebody holds is a folder in use. One that we take may have been removed and made anew by
        // another process meanwhile; only the file that still carries the name is the folder's.
        if (!lock.isOpen() || ::flock(lock.get(), LOCK_EX | LOCK_NB) != 0 || ::fstat(lock.get(), &opened) != 0 ||
            !S_ISREG(opened.st_mode) || opened.st_uid != ::geteuid() || ::lstat(lockPath.c_str(), &named) != 0 ||
            named.st_dev != opened.st_dev || named.st_ino != opened.st_ino)
            continue;
        const std::filesystem::path folder = parent / name.substr(0, name.size() - LockSuffix.size());
        std::error_code error;
        std::filesystem::remove_all(folder, error);
        if (error)
            continue;
        ::unlink(lockPath.c_str());
        ++removed;
    }
    return removed;
}

} // namespace bv
