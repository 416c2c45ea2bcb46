/*
 * Holds a file on disk for as long as an object lives: the constructor writes it, and the
 * destructor and move assignment delete it.
 */
#include "BVSystem/Files/TemporaryFile.h"

namespace bv {

TemporaryFile::TemporaryFile(const std::filesystem::path& path, const char* data, uint64_t size,
                             const std::string& uniqueName)
    : m_file(path, uniqueName)
{
    File::writeFile(path, reinterpret_cast<const unsigned char*>(data), size);
}

TemporaryFile& TemporaryFile::operator=(TemporaryFile&& other) noexcept
{
    // Both objects may name the same path; deleting it then would remove the file that is being
    // taken over.
    if (getFilePath() != other.getFilePath())
        deleteFile();
    m_file = std::move(other.m_file);
    return *this;
}

bool TemporaryFile::deleteFile() noexcept
{
    if (!isValid())
        return false;
    try {
        const bool removed = m_file.deleteFile();
        m_file = File();
        return removed;
    } catch (const std::exception&) {
        return false;
    }
}

} // namespace bv
