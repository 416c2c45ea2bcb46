#pragma once

#include "BVCore/Json/Serializable.h"

#include <cstdint>
#include <filesystem>

namespace bv {

/// A file's path, size and time of last change, as they travel in messages.
class BV_CORE_EXPORT FileRecord : public Serializable {
public:
    FileRecord() = default;
    explicit FileRecord(const ConstJsonObject& object) { FileRecord::setFromJsonObject(object); }

    /// An empty record when nothing is there. Other failures, and folders, throw std::filesystem::filesystem_error.
    static FileRecord fromFileSystem(const std::filesystem::path& path);

    void addToJsonObject(JsonValue& object, JsonAllocator& allocator) const override;
    void setFromJsonObject(const ConstJsonObject& object) override;

    const std::string& getPath() const { return m_path; }
    void setPath(std::string path) { m_path = std::move(path); }

    uint64_t getSize() const { return m_size; }
    void setSize(uint64_t bytes) { m_size = bytes; }

    /// Seconds since 1970-01-01 00:00 UTC.
    uint64_t getLastModified() const { return m_lastModified; }
    void setLastModified(uint64_t seconds) { m_lastModified = seconds; }

private:
    friend struct json::FieldTable<FileRecord>;

    std::string m_path;
    uint64_t m_size = 0;
    uint64_t m_lastModified = 0;
};

} // namespace bv
