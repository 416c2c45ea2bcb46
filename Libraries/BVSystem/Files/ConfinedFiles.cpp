/*
 * Opens files and folders below a root without following links there, and reads regular files up
 * to a size limit. Both read functions go through readWhole(), which checks and reads the one
 * descriptor that openBelow() returns, so a path exchanged in between has no effect. Failures come
 * back as an empty result, not as an error code.
 */
#include "BVSystem/Files/ConfinedFiles.h"

#include "BVSystem/Files/Descriptor.h"

#include <fcntl.h>
#include <linux/openat2.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>

namespace bv {
namespace {

namespace fs = std::filesystem;

/// Without following any symbolic link from `root` on; -1 when that cannot be done.
int openBelow(const fs::path& root, const fs::path& path, int flags)
{
    // Compares the text alone: "root/a/../b" becomes "b", and a path outside the root begins with
    // "..".
    const fs::path relative = path.lexically_normal().lexically_relative(root.lexically_normal());
    if (relative.empty() || *relative.begin() == "..")
        return -1;
    const Descriptor folder(::open(root.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
    if (!folder.isOpen())
        return -1;
    open_how how{};
    how.flags = static_cast<uint64_t>(flags | O_NOFOLLOW | O_CLOEXEC);
    // O_NOFOLLOW guards only the last component; these flags refuse links in the ones before it
    // too.
    how.resolve = RESOLVE_BENEATH | RESOLVE_NO_SYMLINKS | RESOLVE_NO_MAGICLINKS;
    // Only ENOSYS leads to the fallback. Any other error is the answer, or a refused link would
    // get a second try.
    const long opened = ::syscall(SYS_openat2, folder.get(), relative.c_str(), &how, sizeof how);
    if (opened >= 0 || errno != ENOSYS)
        return static_cast<int>(opened);

    // Kernels before 5.6: one component after the other, none of them a link.
    int current = ::dup(folder.get());
    for (auto part = relative.begin(); part != relative.end() && current >= 0; ++part) {
        const bool isLast = std::next(part) == relative.end();
        // Takes over the previous descriptor and closes it at the end of the round, after openat()
        // has used it.
        const Descriptor parent(current);
        // O_DIRECTORY is needed beside O_PATH, which with O_NOFOLLOW alone would open the link
        // itself instead of failing.
        current =
            ::openat(parent.get(), part->c_str(), (isLast ? flags : O_PATH | O_DIRECTORY) | O_NOFOLLOW | O_CLOEXEC);
    }
    return current;
}

template <class Bytes>
std::optional<Bytes> readWhole(const fs::path& root, const fs::path& path, uintmax_t mostBytes)
{
    // O_NONBLOCK keeps the open from waiting for a FIFO's writer; the S_ISREG test then rejects
    // the FIFO.
    const Descriptor file(openBelow(root, path, O_RDONLY | O_NONBLOCK));
    struct stat status {};
    if (!file.isOpen() || ::fstat(file.get(), &status) != 0 || !S_ISREG(status.st_mode) ||
        static_cast<uintmax_t>(status.st_size) > mostBytes)
        return std::nullopt;
    Bytes content;
    content.reserve(static_cast<size_t>(status.st_size) + 1);
    char buffer[65536];
    while (true) {
        const ssize_t count = ::read(file.get(), buffer, sizeof buffer);
        if (count == 0)
            return content;
        // An interrupted read falls through both tests on `count` and is repeated.
        if (count < 0 && errno != EINTR)
            return std::nullopt;
        if (count > 0)
            content.insert(content.end(), buffer, buffer + count);
        // It may still grow while it is read.
        if (content.size() > mostBytes)
            return std::nullopt;
    }
}

} // namespace

std::optional<std::string> ConfinedFiles::read(const fs::path& root, const fs::path& path, uintmax_t mostBytes)
{
    return readWhole<std::string>(root, path, mostBytes);
}

std::optional<std::vector<char>> ConfinedFiles::readBytes(const fs::path& root, const fs::path& path,
                                                          uintmax_t mostBytes)
{
    return readWhole<std::vector<char>>(root, path, mostBytes);
}

bool ConfinedFiles::isFolder(const fs::path& root, const fs::path& path)
{
    if (path.lexically_normal() == root.lexically_normal())
        return true;
    // O_PATH suffices to prove that the folder exists, and needs no read permission on it.
    const Descriptor folder(openBelow(root, path, O_PATH | O_DIRECTORY));
    return folder.isOpen();
}

} // namespace bv
