#pragma once

#include "BVSystem/Export.h"

#include <filesystem>

namespace bv {

/// A path and what was found there when this object was made. A link counts as its target where it can.
class BV_SYSTEM_EXPORT FileInformation {
public:
    enum FileType : int { Unknown, File, Directory, Symlink };

    FileInformation() = default;
    /// A link without a target is Unknown from a path and a Symlink from an entry.
    /// Both throw std::filesystem::filesystem_error when the status cannot be read.
    FileInformation(std::filesystem::path path);
    FileInformation(const std::filesystem::directory_entry& entry);

    /// What an entry or its link leads to: File, Directory, or else Unknown.
    static FileType targetType(const std::filesystem::directory_entry& entry);

    std::filesystem::path getPath() const { return m_path; }
    FileType getType() const { return m_type; }

    bool isFile() const { return m_type == File; }
    bool isDirectory() const { return m_type == Directory; }
    bool isSymlink() const { return m_type == Symlink; }
    bool isValid() const { return m_type != Unknown && !m_path.empty(); }

    /// Asks the file system anew.
    bool exists() const { return std::filesystem::exists(m_path); }

private:
    FileType m_type = Unknown;
    std::filesystem::path m_path;
};

} // namespace bv
