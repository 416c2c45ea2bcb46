#include "BVSystem/Directories/FileInformation.h"

namespace bv {

namespace fs = std::filesystem;

FileInformation::FileInformation(fs::path path) : m_path(std::move(path))
{
    if (exists())
        *this = FileInformation(fs::directory_entry(m_path));
}

FileInformation::FileInformation(const fs::directory_entry& entry) : m_type(targetType(entry)), m_path(entry.path())
{
    if (m_type == Unknown && entry.is_symlink())
        m_type = Symlink;
}

FileInformation::FileType FileInformation::targetType(const fs::directory_entry& entry)
{
    try {
        return entry.is_regular_file() ? File : entry.is_directory() ? Directory : Unknown;
    } catch (const fs::filesystem_error& error) {
        // A link that leads back to itself is as dead as one that leads nowhere.
        if (error.code() != std::errc::too_many_symbolic_link_levels)
            throw;
        return Unknown;
    }
}

} // namespace bv
