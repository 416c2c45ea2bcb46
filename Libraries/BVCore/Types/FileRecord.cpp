/*
 * Takes a file's details from the disk and carries them to and from JSON through one field table.
 */
#include "BVCore/Types/FileRecord.h"

#include "BVCore/Json/Json.h"

#include <chrono>

namespace bv {

FileRecord FileRecord::fromFileSystem(const std::filesystem::path& path)
{
    FileRecord record;
    // The record stays empty, including its path, so callers can't read back which file was
    // missing.
    if (!std::filesystem::exists(path))
        return record;

    // The generic form separates folders with forward slashes on every platform.
    record.m_path = path.generic_string();
    record.m_size = std::filesystem::file_size(path);
    // The epoch of file_clock is left to the implementation, so the time is moved to the system
    // clock before it becomes seconds.
    const auto modified = std::chrono::file_clock::to_sys(std::filesystem::last_write_time(path));
    record.m_lastModified = static_cast<uint64_t>(std::chrono::system_clock::to_time_t(modified));
    return record;
}

template <>
struct json::FieldTable<FileRecord> {
    static constexpr std::tuple fields{Field{"P", &FileRecord::m_path}, Field{"S", &FileRecord::m_size},
                                       Field{"M", &FileRecord::m_lastModified}};
};

void FileRecord::addToJsonObject(JsonValue& object, JsonAllocator& allocator) const
{
    json::writeFields({object, allocator}, *this);
}

void FileRecord::setFromJsonObject(const ConstJsonObject& object)
{
    json::readFields(object, *this);
}

} // namespace bv
