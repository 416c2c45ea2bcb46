#include "BVSystem/Files/FolderTree.h"

#include "BVSystem/Files/Descriptor.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace bv {
namespace {

constexpr int FolderFlags = O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK;

struct CloseFolder {
    void operator()(DIR* stream) const { ::closedir(stream); }
};
using FolderStream = std::unique_ptr<DIR, CloseFolder>;

/// Takes `folder`'s descriptor, which the stream closes.
FolderStream openStream(Descriptor folder)
{
    FolderStream stream(::fdopendir(folder.get()));
    if (stream)
        static_cast<void>(folder.release());
    return stream;
}

/// An entry that was removed, or replaced by a link or a file, between reading its name and looking at it: the next
/// walk sees what took its place.
bool wentAway(int error)
{
    return error == ENOENT || error == ENOTDIR || error == ELOOP;
}

bool isDotOrDotDot(const char* name)
{
    return name[0] == '.' && (name[1] == '\0' || (name[1] == '.' && name[2] == '\0'));
}

/// The names in a folder, read whole before anything in it changes; false when reading failed part of the way.
bool readNames(DIR* stream, std::vector<std::string>& names)
{
    for (;;) {
        errno = 0;
        const dirent* entry = ::readdir(stream);
        if (!entry)
            return errno == 0;
        if (!isDotOrDotDot(entry->d_name))
            names.emplace_back(entry->d_name);
    }
}

class Measure {
public:
    Measure(uint64_t mostBytes, uint64_t mostEntries) : m_mostBytes(mostBytes), m_mostEntries(mostEntries) {}

    /// False once the walk is past a bound, and stops.
    bool walk(DIR* stream, size_t depth)
    {
        std::vector<std::string> names;
        if (!readNames(stream, names))
            ++m_usage.unreadable;
        const int folder = ::dirfd(stream);
        for (const std::string& name : names) {
            if (!look(folder, name, depth))
                return false;
            if (m_usage.bytes > m_mostBytes || m_usage.entries > m_mostEntries)
                return false;
        }
        return true;
    }

    const FolderTree::Usage& getUsage() const { return m_usage; }

private:
    bool look(int folder, const std::string& name, size_t depth)
    {
        struct stat status {};
        if (::fstatat(folder, name.c_str(), &status, AT_SYMLINK_NOFOLLOW) != 0) {
            if (!wentAway(errno)) {
                ++m_usage.entries;
                ++m_usage.unreadable;
            }
            return true;
        }
        ++m_usage.entries;
        m_usage.bytes += std::max<uint64_t>(status.st_size, uint64_t(status.st_blocks) * 512);
        if (!S_ISDIR(status.st_mode))
            return true;
        if (depth + 1 > FolderTree::MostDepth) {
            ++m_usage.unreadable;
            return true;
        }
        Descriptor inner(::openat(folder, name.c_str(), FolderFlags));
        if (!inner.isOpen()) {
            if (!wentAway(errno))
                ++m_usage.unreadable;
            return true;
        }
        const FolderStream stream = openStream(std::move(inner));
        if (!stream) {
            ++m_usage.unreadable;
            return true;
        }
        return walk(stream.get(), depth + 1);
    }

    uint64_t m_mostBytes;
    uint64_t m_mostEntries;
    FolderTree::Usage m_usage;
};

class Removal {
public:
    explicit Removal(int top) : m_top(top) {}

    /// Removes `name` in `folder`, whatever it is.
    bool remove(int folder, const std::string& name, size_t depth)
    {
        if (::unlinkat(folder, name.c_str(), 0) == 0 || errno == ENOENT)
            return true;
        // A folder (EISDIR on Linux; some file systems say EPERM).
        if (depth >= FolderTree::MostDepth)
            return moveUp(folder, name);
        Descriptor inner(::openat(folder, name.c_str(), FolderFlags));
        if (!inner.isOpen())
            return errno == ENOENT;
        const FolderStream stream = openStream(std::move(inner));
        if (!stream)
            return false;
        std::vector<std::string> names;
        bool removed = readNames(stream.get(), names);
        for (const std::string& entry : names)
            removed = remove(::dirfd(stream.get()), entry, depth + 1) && removed;
        return (::unlinkat(folder, name.c_str(), AT_REMOVEDIR) == 0 || errno == ENOENT) && removed;
    }

    /// Folders moved up from too deep, to be removed from the top.
    std::vector<std::string> takeMoved() { return std::move(m_moved); }

private:
    /// Moves the folder to the top under a new name, so that the descriptors of its removal start afresh.
    bool moveUp(int folder, const std::string& name)
    {
        for (int attempt = 0; attempt < 1000; ++attempt) {
            const std::string moved = ".removal-" + std::to_string(::getpid()) + "-" + std::to_string(m_count++);
            if (::renameat2(folder, name.c_str(), m_top, moved.c_str(), RENAME_NOREPLACE) == 0) {
                m_moved.push_back(moved);
                return true;
            }
            if (errno != EEXIST)
                return errno == ENOENT;
        }
        return false;
    }

    int m_top;
    uint64_t m_count = 0;
    std::vector<std::string> m_moved;
};

} // namespace

FolderTree::Usage FolderTree::measure(const std::filesystem::path& folder, uint64_t mostBytes, uint64_t mostEntries)
{
    Descriptor opened(::open(folder.c_str(), FolderFlags));
    if (!opened.isOpen() && errno == ENOENT)
        return {};
    const FolderStream stream = openStream(std::move(opened));
    if (!stream)
        return {.bytes = 0, .entries = 1, .unreadable = 1};
    Measure measure(mostBytes, mostEntries);
    measure.walk(stream.get(), 0);
    return measure.getUsage();
}

bool FolderTree::removeEntries(const std::filesystem::path& folder,
                               const std::function<bool(std::string_view name, bool isFolder)>& keep)
{
    const FolderStream stream = openStream(Descriptor(::open(folder.c_str(), FolderFlags)));
    if (!stream)
        return errno == ENOENT;
    const int top = ::dirfd(stream.get());
    std::vector<std::string> names;
    bool removed = readNames(stream.get(), names);
    Removal removal(top);
    for (const std::string& name : names) {
        struct stat status {};
        if (::fstatat(top, name.c_str(), &status, AT_SYMLINK_NOFOLLOW) != 0)
            continue;
        if (!keep(name, S_ISDIR(status.st_mode)))
            removed = removal.remove(top, name, 1) && removed;
    }
    // Each round starts the moved folders at the top again, MostDepth levels further down each time.
    for (std::vector<std::string> moved = removal.takeMoved(); !moved.empty(); moved = removal.takeMoved())
        for (const std::string& name : moved)
            removed = removal.remove(top, name, 1) && removed;
    return removed;
}

} // namespace bv
