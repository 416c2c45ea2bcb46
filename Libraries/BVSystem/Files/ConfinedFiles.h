#pragma once

#include "BVSystem/Export.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace bv {

/// Reads what confined code, a user's script or a solver fed with user input, has left in a folder. Such code can
/// leave a symbolic link where a result is expected, to a file that only the service may read, or a FIFO that blocks
/// its reader, so these files are reached without following any link below the folder, and only as regular files.
class BV_SYSTEM_EXPORT ConfinedFiles {
public:
    /// A run's result is read whole, so its size is bounded, as a sparse file would otherwise cost a service many
    /// times the disk space that it takes.
    static constexpr uintmax_t MostBytes = uintmax_t(1) << 30;

    /// The whole content of `path`, which must lie below `root`; nothing when it is missing, reached through a
    /// symbolic link below `root`, lies outside it, is no regular file or larger than `mostBytes`. Never blocks on a
    /// FIFO or a device.
    static std::optional<std::string> read(const std::filesystem::path& root, const std::filesystem::path& path,
                                           uintmax_t mostBytes = MostBytes);
    /// The same as bytes, with room for one more, so that a caller who needs it terminated adds no copy.
    static std::optional<std::vector<char>> readBytes(const std::filesystem::path& root,
                                                      const std::filesystem::path& path, uintmax_t mostBytes = MostBytes);

    /// Whether `path` below `root` is a folder that is reached without following a symbolic link.
    static bool isFolder(const std::filesystem::path& root, const std::filesystem::path& path);
};

} // namespace bv
