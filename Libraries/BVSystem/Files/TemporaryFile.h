#pragma once

#include "BVSystem/Files/File.h"

namespace bv {

/// A file that is written when this object is made and deleted when it ends.
class BV_SYSTEM_EXPORT TemporaryFile {
public:
    /// Throws as File::writeFile does.
    TemporaryFile(const std::filesystem::path& path, const char* data, uint64_t size, const std::string& uniqueName);
    TemporaryFile(TemporaryFile&&) noexcept = default;
    /// Deletes the file held so far.
    TemporaryFile& operator=(TemporaryFile&& other) noexcept;
    ~TemporaryFile() { deleteFile(); }

    /// True when it removed the file. After a failure the path is kept for another try.
    bool deleteFile() noexcept;

    const std::filesystem::path& getFilePath() const { return m_file.getFilePath(); }
    const std::string& getUniqueName() const { return m_file.getUniqueName(); }
    bool isValid() const { return m_file.isValid(); }

private:
    File m_file;
};

} // namespace bv
