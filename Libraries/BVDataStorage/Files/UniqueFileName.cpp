/*
 * Finds a free file name by creating the file under it, and turns full paths into relative ones.
 * The forms that take a directory only put a path together; the one that takes a whole path checks
 * the folder and creates the file. That file stays behind empty for the caller to fill.
 */
#include "BVDataStorage/Files/UniqueFileName.h"

#include "BVSystem/Files/FileSystem.h"

#include <algorithm>

namespace fs = std::filesystem;

namespace DataStorageAPI {

namespace {

void requireText(const std::string& text, const char* message)
{
    if (text.empty())
        throw std::invalid_argument(message);
}

std::string withPoint(const std::string& extension)
{
    return extension.starts_with('.') ? extension : "." + extension;
}

/// Every user can look into such a folder.
bool isOpenToAll(const fs::path& folder)
{
    // The sticky bit marks shared folders such as /tmp; the comparison covers a temporary folder
    // without it. A comparison that fails counts as not open.
    std::error_code ignored;
    return (fs::status(folder).permissions() & fs::perms::sticky_bit) != fs::perms::none ||
           fs::equivalent(folder, fs::temp_directory_path(ignored), ignored);
}

} // namespace

std::string UniqueFileName::GetUniqueFilePath(const std::string& path)
{
    const fs::path wanted = path;
    if (!DirectoryExists(wanted.parent_path()))
        throw std::runtime_error("Directory doesn't exists!!");

    using Access = bv::FileSystem::Access;
    const Access access = isOpenToAll(wanted.parent_path()) ? Access::OwnerOnly : Access::Default;
    fs::path candidate = wanted;
    // Creating the file is itself the test, so no one can take the name between a check and its
    // use. Each candidate is built from the wanted name: "a.txt", "a(1).txt", "a(2).txt".
    for (int number = 1; !bv::FileSystem::createNewFile(candidate, access); ++number)
        candidate.replace_filename(wanted.stem().string() + "(" + std::to_string(number) + ")" +
                                   wanted.extension().string());
    return candidate;
}

std::string UniqueFileName::GetUniqueFilePath(const std::string& directory, const std::string& fileName,
                                              const std::string& extension)
{
    requireText(directory, "Directory cannot be null");
    requireText(fileName, "Filename cannout be null");
    requireText(extension, "FileExtension cannot be null");
    return GetUniqueFilePath(fs::path(directory) / (fileName + withPoint(extension)));
}

std::string UniqueFileName::GetUniqueFilePathUsingDirectory(const std::string& directory, const std::string& extension)
{
    using std::to_string;
    const bv::DateTime now = bv::DateTime::current(true);
    // The numbers are not padded: 9:05:07 gives "957". Uniqueness rests on the counter, not on
    // this text.
    const std::string date = to_string(now.getYear()) + to_string(now.getMonth()) + to_string(now.getDay());
    const std::string time = to_string(now.getHour()) + to_string(now.getMinute()) + to_string(now.getSecond());
    return GetUniqueFilePath(directory, "Documents-" + date + "-" + time, withPoint(extension));
}

std::string UniqueFileName::GetRelativeFilePath(std::string path)
{
    // Tested before the separators change, so only a path that begins with two backslashes loses
    // its server name.
    const bool hasServer = path.starts_with("\\\\");
    const bool hasDrive = path.size() > 1 && path[1] == ':' && std::isalpha(static_cast<unsigned char>(path[0]));
    std::ranges::replace(path, '\\', '/');

    // "\\server\share\a.txt" becomes "share/a.txt" and "C:\docs\a.txt" becomes "docs/a.txt". A
    // path that is nothing but a root becomes empty.
    const size_t rootEnd = hasServer ? path.find('/', 2) : hasDrive ? 2 : 0;
    return path.erase(0, path.find_first_not_of('/', rootEnd));
}

bool UniqueFileName::CheckFilePathExists(const std::string& path)
{
    return fs::exists(path);
}

bool UniqueFileName::DirectoryExists(const std::string& path)
{
    std::error_code ignored;
    return fs::is_directory(path, ignored);
}

} // namespace DataStorageAPI
