#pragma once

#include "BVSystem/Export.h"

#include <filesystem>
#include <optional>
#include <string>

namespace bv {

/// Reads what confined code, a user's script or a solver fed with user input, has left in a folder. Such code can
/// leave a symbolic link where a result is expected, to a file that only the service may read, or a FIFO that blocks
/// its reader, so these files are reached without following any link below the folder, and only as regular files.
class BV_SYSTEM_EXPORT ConfinedFiles {
public:
    /// The whole content of `path`, which must lie below `root`; nothing when it is missing, reached through a
    /// symbolic link below `root`, lies outside it, or is no regular file. Never blocks on a FIFO or a device.
    static std::optional<std::string> read(const std::filesystem::path& root, const std::filesystem::path& path);

    /// Whether `path` below `root` is a folder that is reached without following a symbolic link.
    static bool isFolder(const std::filesystem::path& root, const std::filesystem::path& path);
};

} // namespace bv
