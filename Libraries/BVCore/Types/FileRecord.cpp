#include "BVCore/Types/FileRecord.h"

#include "BVCore/Json/Json.h"

#include <chrono>

namespace bv {

FileRecord FileRecord::fromFileSystem(const std::filesystem::path& path)
{
    FileRecord record;
    if (!std::filesystem::exists(path))
        return record;

    record.m_path = path.generic_string();
    record.m_size = std::filesystem::file_size(path);
    const auto modified = std::chrono::file_clock::to_sys(std::filesystem::last_write_time(path));
    record.m_lastModified = static_cast<uint64_t>(std::chrono::system_clock::to_time_t(modified));
    return record;
}

void FileRecord::addToJsonObject(JsonValue& object, JsonAllocator& allocator) const
{
    json::Writer(object, allocator).add("P", m_path).add("S", m_size).add("M", m_lastModified);
}

void FileRecord::setFromJsonObject(const ConstJsonObject& object)
{
    json::Reader(object).read("P", m_path).read("S", m_size).read("M", m_lastModified);
}

} // namespace bv
