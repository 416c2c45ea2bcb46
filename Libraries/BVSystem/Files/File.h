#pragma once

#include "BVSystem/Export.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

namespace bv {

/// A path, a name that its owner chooses, and a copy of the file's bytes in memory.
///
/// Operations throw InvalidArgumentException without a path, and a FileException when the disk fails them.
class BV_SYSTEM_EXPORT File {
public:
    File() = default;
    File(const std::filesystem::path& path, const std::string& uniqueName);
    /// Leave the source empty.
    File(File&& other) noexcept;
    File& operator=(File&& other) noexcept;

    static File readFile(const std::filesystem::path& path, const std::string& uniqueName);
    /// Also refuses to write nothing.
    static bool writeFile(const std::filesystem::path& path, const unsigned char* data, uint64_t size);

    bool readFile();
    /// A failure leaves the file on disk as it was.
    bool writeFile() const;
    /// False when there was no file.
    bool deleteFile() const;

    const std::filesystem::path& getFilePath() const { return m_path; }
    void setFilePath(const std::filesystem::path& path) { m_path = path; }
    const std::string& getUniqueName() const { return m_uniqueName; }
    void setUniqueName(const std::string& name) { m_uniqueName = name; }

    /// Null when there is no data.
    const unsigned char* getRawData() const { return m_data.get(); }
    uint64_t getRawDataSize() const { return m_size; }
    void setRawData(std::unique_ptr<unsigned char[]>&& data, uint64_t size);

    bool isEmpty() const { return m_size == 0; }
    bool isValid() const { return !m_path.empty(); }

private:
    void requirePath() const;

    std::string m_uniqueName;
    std::filesystem::path m_path;
    std::unique_ptr<unsigned char[]> m_data;
    uint64_t m_size = 0;
};

} // namespace bv
