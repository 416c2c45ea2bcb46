/*
 * Takes apart and checks slash-separated paths as plain text, and copies, compares, reads, writes
 * and lists files. The path functions never touch the disk; isSingleComponent holds the rule for
 * one name, which isInnerPath applies to each part of a path. Reading and writing whole files
 * throws on failure, while a comparison that fails reports a difference.
 */
#include "BVToolBridge/Cache/LocalPaths.h"

#include <algorithm>
#include <fstream>
#include <stdexcept>

namespace bv::toolBridge {

namespace fs = std::filesystem;

std::string getBaseName(const std::string& localFileName, const std::string& errorPrefix)
{
    // A dot in a folder's name would put the project and its cache beside that folder, and a name that is all
    // extension would make the folder's dotfiles the project and its ".cache" the cache.
    const size_t slash = localFileName.rfind('/');
    const size_t name = slash == std::string::npos ? 0 : slash + 1;
    const size_t dot = localFileName.rfind('.');
    // "a/b.tar.gz" gives "a/b.tar"; "a.b/c" and "a/.x" throw.
    if (dot == std::string::npos || dot <= name)
        throw std::runtime_error(errorPrefix + localFileName);
    return localFileName.substr(0, dot);
}

// Without a slash the whole path is returned; after a trailing slash nothing is left.
std::string lastComponent(std::string_view path)
{
    const size_t slash = path.rfind('/');
    return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

// Empty both without a slash and for "/a".
std::string parentFolder(std::string_view path)
{
    const size_t slash = path.rfind('/');
    return slash == std::string_view::npos ? std::string() : std::string(path.substr(0, slash));
}

// "a/b/c" gives "b/c", but a lone "a" stays "a" rather than becoming empty.
std::string dropFirstComponent(std::string_view path)
{
    const size_t slash = path.find('/');
    return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

// A zero byte is refused because system calls end a path there and would see a shorter name.
bool isSingleComponent(std::string_view name)
{
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string_view::npos &&
           name.find('\0') == std::string_view::npos;
}

// Doubled and trailing slashes fail as well, since they leave an empty component, and ".." fails
// at any depth.
bool isInnerPath(std::string_view path)
{
    if (path.empty() || path.front() == '/')
        return false;
    size_t start = 0;
    while (true) {
        const size_t slash = path.find('/', start);
        if (!isSingleComponent(path.substr(start, slash == std::string_view::npos ? slash : slash - start)))
            return false;
        if (slash == std::string_view::npos)
            return true;
        start = slash + 1;
    }
}

void requireSingleComponent(std::string_view name, const std::string& what)
{
    if (!isSingleComponent(name))
        throw std::runtime_error("The " + what + " \"" + std::string(name) + "\" is no valid folder or file name.");
}

void copyFileWithTime(const fs::path& source, const fs::path& target)
{
    fs::copy_file(source, target, fs::copy_options::overwrite_existing);
    // The copy has a new time of its own, so the source's is set afterwards.
    fs::last_write_time(target, fs::last_write_time(source));
}

bool filesDiffer(const fs::path& first, const fs::path& second)
{
    std::ifstream a(first, std::ios::binary);
    std::ifstream b(second, std::ios::binary);
    // An unreadable file counts as different.
    if (!a || !b)
        return true;
    a.seekg(0, std::ios::end);
    b.seekg(0, std::ios::end);
    if (a.tellg() != b.tellg())
        return true;
    a.seekg(0);
    b.seekg(0);
    char blockA[4096];
    char blockB[4096];
    // A short last block ends the loop, but only after it was compared: 5000 bytes take rounds of
    // 4096 and 904.
    while (a && b) {
        a.read(blockA, sizeof blockA);
        b.read(blockB, sizeof blockB);
        if (a.gcount() != b.gcount() || !std::equal(blockA, blockA + a.gcount(), blockB))
            return true;
    }
    return a.bad() || b.bad();
}

std::string readWholeFile(const fs::path& path)
{
    std::ifstream file(path, std::ios::binary);
    std::string bytes;
    if (file) {
        file.seekg(0, std::ios::end);
        const std::streamoff size = file.tellg();
        file.seekg(0);
        // tellg gives -1 on failure.
        if (size >= 0) {
            bytes.resize(static_cast<size_t>(size));
            file.read(bytes.data(), size);
            if (file.gcount() == size)
                return bytes;
        }
    }
    throw std::runtime_error("Unable to read file: " + path.string());
}

void writeWholeFile(const fs::path& path, std::string_view bytes)
{
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    if (file)
        file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Closing flushes the buffer, so a full disk may show only now; the state is checked
    // afterwards.
    if (file)
        file.close();
    if (!file)
        throw std::runtime_error("Unable to write file: " + path.string());
}

std::vector<std::string> listFilesBelow(const fs::path& folder)
{
    std::vector<std::string> files;
    // The extra one is the separator: below "/a/b", "/a/b/c/d" is cut at 5 to "c/d". The folder
    // must come without a trailing slash.
    const size_t prefix = folder.string().size() + 1;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder)) {
        if (entry.is_regular_file())
            files.push_back(entry.path().string().substr(prefix));
    }
    // Directory iteration has no specified order.
    std::sort(files.begin(), files.end());
    return files;
}

} // namespace bv::toolBridge
