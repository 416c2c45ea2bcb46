#pragma once

#include "BVSystem/Export.h"
#include "BVSystem/Time/DateTime.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <ios>
#include <list>
#include <string>
#include <string_view>

namespace bv {

/// Whole files: reading, safe replacing, their times, and paths built from outside names.
class BV_SYSTEM_EXPORT FileSystem {
public:
    enum class Access {
        Default,   ///< as the file that is replaced, or as the umask allows
        OwnerOnly, ///< mode 0600 from the first byte on
    };

    /// Of a file or folder; all fields are 0 when there is none. Most mounts record accesses late or never.
    static DateTime getLastAccessTime(const std::string& fileName, bool localTime);
    static DateTime getLastModifiedTime(const std::string& fileName, bool localTime);

    /// The bytes of a regular file. Throws FileOpenException or FileReadException.
    static std::string readFile(const std::filesystem::path& path);

    /// False, with empty results, on every failure, whichever stream states the mask names.
    static bool readFile(const std::string& fileName, std::string& content, uint64_t& size,
                         int exceptionMask = std::ios_base::badbit);

    /// The lines without their LF or CR LF. The mask holds the stream states that throw std::ios_base::failure.
    /// Throws FileOpenException.
    static std::list<std::string> readLines(const std::string& fileName, int exceptionMask = std::ios_base::badbit);

    /// Creates or replaces a file so that it holds either its old or all of its new content, whatever happens.
    /// Throws FileOpenException or FileWriteException.
    static void replaceFile(const std::filesystem::path& path, std::string_view content,
                            Access access = Access::Default);

    /// The same for content that `write` puts into the empty file it is given, which lies beside the target and has
    /// its extension. `write` reports a failure by throwing.
    static void replaceFileWith(const std::filesystem::path& path,
                                const std::function<void(const std::filesystem::path&)>& write,
                                Access access = Access::Default);

    /// Creates an empty file, unless the name is taken: then it returns false, also for a link that leads nowhere.
    /// Throws FileOpenException.
    static bool createNewFile(const std::filesystem::path& path, Access access = Access::Default);

    /// Gives a file, or a folder with everything below it, to an account and its primary group. Links are changed
    /// themselves and never followed. Throws FileSystemException when the account is unknown or a change is refused.
    static void changeOwner(const std::filesystem::path& path, const std::string& account, bool recursive);

    /// Whether a name from outside is a single path element: not empty, "." or "..", and without "/" or NUL.
    static bool isPlainName(std::string_view name);

    /// Joins a folder and a relative path from outside. Throws InvalidArgumentException unless the result lies below
    /// the folder, also after following links. Neither has to exist.
    static std::filesystem::path resolveInside(const std::filesystem::path& folder, std::string_view relativePath);

    /// In steps of 1024 and without trailing zeros: "0B", "1.5KB".
    static std::string toFileSizeString(uint64_t bytes, int decimals = 2);
};

} // namespace bv
