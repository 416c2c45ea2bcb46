#include "BVSystem/Files/ScratchFolder.h"

#include "BVSystem/Exceptions/Exception.h"
#include "BVSystem/Files/FileSystem.h"

#include <cstdlib>

namespace bv {

ScratchFolder::ScratchFolder(std::string_view prefix, const std::filesystem::path& parent)
{
    const std::string name = std::string(prefix) + "-XXXXXX";
    std::error_code error;
    const std::filesystem::path folder = parent.empty() ? std::filesystem::temp_directory_path(error) : parent;
    std::string path = folder / name;

    if (!FileSystem::isPlainName(name))
        error = std::make_error_code(std::errc::invalid_argument);
    if (!error && !mkdtemp(path.data()))
        error.assign(errno, std::generic_category());
    if (error)
        throw FileException("Failed to create the temporary folder \"" + path + "\": " + error.message());
    m_path = std::filesystem::absolute(path);
}

ScratchFolder::~ScratchFolder()
{
    if (std::error_code ignored; !m_kept)
        std::filesystem::remove_all(m_path, ignored);
}

} // namespace bv
