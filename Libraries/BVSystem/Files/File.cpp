/*
 * Keeps one file's bytes in memory and hands reading and replacing on disk to FileSystem. The
 * instance operations on disk check the path first, then work on the buffer and size that
 * setRawData sets together. The static readFile builds an object and loads it, while the static
 * writeFile goes straight from the caller's buffer to disk.
 */
#include "BVSystem/Files/File.h"

#include "BVSystem/Exceptions/Exception.h"
#include "BVSystem/Files/FileSystem.h"

#include <algorithm>
#include <utility>

namespace bv {

File::File(const std::filesystem::path& path, const std::string& uniqueName) : m_uniqueName(uniqueName), m_path(path)
{}

File::File(File&& other) noexcept
{
    *this = std::move(other);
}

File& File::operator=(File&& other) noexcept
{
    // Each exchange empties the source before the target is assigned, so moving an object onto
    // itself keeps its contents.
    m_uniqueName = std::exchange(other.m_uniqueName, {});
    m_path = std::exchange(other.m_path, {});
    m_data = std::exchange(other.m_data, nullptr);
    m_size = std::exchange(other.m_size, 0);
    return *this;
}

File File::readFile(const std::filesystem::path& path, const std::string& uniqueName)
{
    File file(path, uniqueName);
    file.readFile();
    return file;
}

bool File::writeFile(const std::filesystem::path& path, const unsigned char* data, uint64_t size)
{
    if (path.empty())
        throw InvalidArgumentException("File path cannot be empty");
    if (!data)
        throw InvalidArgumentException("Data pointer cannot be null");
    if (size == 0)
        throw InvalidArgumentException("Data size must be greater than zero");
    FileSystem::replaceFile(path, {reinterpret_cast<const char*>(data), size});
    return true;
}

bool File::readFile()
{
    requirePath();
    // Reading comes first: when it throws, the bytes held before are still there.
    const std::string content = FileSystem::readFile(m_path);
    setRawData(std::make_unique_for_overwrite<unsigned char[]>(content.size()), content.size());
    std::ranges::copy(content, m_data.get());
    return true;
}

bool File::writeFile() const
{
    requirePath();
    // Null data with size 0 makes an empty file here, which the static overload refuses.
    FileSystem::replaceFile(m_path, {reinterpret_cast<const char*>(m_data.get()), m_size});
    return true;
}

bool File::deleteFile() const
{
    requirePath();
    std::error_code error;
    // A missing file gives false without setting the error, so only real failures throw.
    const bool removed = std::filesystem::remove(m_path, error);
    if (error)
        throw FileException("Failed to delete file: \"" + m_path.string() + "\"");
    return removed;
}

void File::setRawData(std::unique_ptr<unsigned char[]>&& data, uint64_t size)
{
    // The size must not exceed the buffer's length, as writeFile reads that many bytes.
    m_data = std::move(data);
    m_size = size;
}

void File::requirePath() const
{
    if (!isValid())
        throw InvalidArgumentException("Invalid file path");
}

} // namespace bv
