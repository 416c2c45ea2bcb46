/*
 * Reads, replaces and creates whole files, changes their owners, checks outside names and formats
 * sizes. Both replacing functions run through Replacement: its constructor opens a new file beside
 * the target, the content goes in, and commit renames it over the target. If something throws
 * before that, the destructor removes the new file and the target stays untouched. Both ways of
 * reading start at openRegularFile, and resolveInside combines two helpers that look at links and
 * at the resulting path. No state is kept between calls.
 */
#include "BVSystem/Files/FileSystem.h"

#include "BVSystem/Exceptions/Exception.h"
#include "BVSystem/Files/Descriptor.h"
#include "BVSystem/Text/NumberText.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <random>
#include <vector>

namespace bv {
namespace {

namespace fs = std::filesystem;

std::string describe(const char* failure, const fs::path& path)
{
    return std::string(failure) + ": \"" + path.string() + "\"";
}

// The member pointer picks which of stat's times is read, so both getters share this code. Seconds
// and nanoseconds are joined into milliseconds: 2 s and 345,678,901 ns give 2345.
DateTime readTime(const std::string& fileName, timespec stat::*member, bool localTime)
{
    struct stat status {};
    if (stat(fileName.c_str(), &status) != 0)
        return {};
    const timespec& time = status.*member;
    return DateTime::fromMsec(time.tv_sec * 1000 + time.tv_nsec / 1'000'000, localTime);
}

/// A folder opens as a stream too, and a pipe would block.
std::ifstream openRegularFile(const fs::path& path)
{
    std::ifstream stream;
    // A missing file, another kind of entry and a failed check all leave the stream closed, so
    // they end in the same exception below.
    if (std::error_code error; fs::is_regular_file(path, error))
        stream.open(path, std::ios::binary);
    if (!stream.is_open())
        throw FileOpenException(describe("Failed to open file for reading", path));
    return stream;
}

/// The new content of a file, beside it. It is removed again unless it takes the file's place.
class Replacement {
public:
    Replacement(const fs::path& path, FileSystem::Access access) : m_name(path)
    {
        // Following links keeps them: renaming onto a link would replace the link itself.
        std::error_code error;
        m_target = fs::weakly_canonical(path, error);
        struct stat old {};
        const bool exists = stat(m_target.c_str(), &old) == 0;
        // Renaming needs rights on the folder only, so without the W_OK check a write-protected
        // file would be replaced. Folders, devices and pipes are refused as well.
        if (error || (exists && (!S_ISREG(old.st_mode) || ::access(m_target.c_str(), W_OK) != 0)))
            failToOpen();

        const bool keepsMode = exists && access == FileSystem::Access::Default;
        // An existing file's mode is set by fchmod after opening, which the umask does not reduce.
        // Until then 0600 keeps the new file from being more open than the old one.
        const mode_t mode = keepsMode || access == FileSystem::Access::OwnerOnly ? 0600 : 0666;
        std::random_device random;
        do {
            // The same folder means the same file system, which rename needs. For "/d/a.json" the
            // name is like "/d/.new-123.json"; O_EXCL makes a taken name fail, and the loop draws
            // another.
            m_path = m_target.parent_path() / (".new-" + std::to_string(random()) + m_target.extension().string());
            m_file = Descriptor(open(m_path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode));
        } while (!m_file.isOpen() && errno == EEXIST);
        if (!m_file.isOpen())
            failToOpen();
        if (keepsMode)
            fchmod(m_file.get(), old.st_mode & 0777);
    }

    ~Replacement()
    {
        // An empty path means that commit succeeded and nothing is left to remove.
        if (!m_path.empty())
            unlink(m_path.c_str());
    }

    const fs::path& getPath() const { return m_path; }

    void write(std::string_view content)
    {
        while (!content.empty()) {
            // A write may take only part of the content, so the loop goes on with the rest;
            // signals that interrupt it are retried. A result of 0 counts as a failure, or the
            // loop might never end.
            const ssize_t written = TEMP_FAILURE_RETRY(::write(m_file.get(), content.data(), content.size()));
            if (written <= 0)
                failToWrite();
            content.remove_prefix(static_cast<size_t>(written));
        }
    }

    void commit()
    {
        // The order matters: the bytes are synced and the file closed before the rename, so the
        // target's name never passes to content whose writing failed. After a failure m_path is
        // still set, and the destructor cleans up.
        if (fsync(m_file.get()) != 0 || !m_file.close() || rename(m_path.c_str(), m_target.c_str()) != 0)
            failToWrite();
        m_path.clear();
    }

private:
    [[noreturn]] void failToOpen() const
    {
        throw FileOpenException(describe("Failed to open file for writing", m_name));
    }
    [[noreturn]] void failToWrite() const
    {
        throw FileWriteException(describe("Failed to write data to file", m_name));
    }

    // The path as the caller gave it, used in messages; m_target is the same path with links
    // resolved.
    fs::path m_name;
    fs::path m_target;
    fs::path m_path;
    Descriptor m_file;
};

bool liesBelow(const fs::path& path, const fs::path& folder)
{
    // Compares whole elements, not characters: "/a/bc" against "/a/b" gives "../bc" and is
    // refused, though the text begins alike. The folder itself gives "." and is refused too.
    const fs::path relative = path.lexically_relative(folder);
    return !relative.empty() && relative != "." && *relative.begin() != "..";
}

/// Writing through such a link would create its target, wherever that is.
bool endsInDeadLink(fs::path path)
{
    // Climbs to the nearest entry that exists, counting a link as one even when its target is
    // missing. The path must be absolute, so that the climb ends at the root at the latest.
    while (!fs::exists(fs::symlink_status(path)))
        path = path.parent_path();
    return !fs::exists(path);
}

} // namespace

DateTime FileSystem::getLastAccessTime(const std::string& fileName, bool localTime)
{
    return readTime(fileName, &stat::st_atim, localTime);
}

DateTime FileSystem::getLastModifiedTime(const std::string& fileName, bool localTime)
{
    return readTime(fileName, &stat::st_mtim, localTime);
}

std::string FileSystem::readFile(const fs::path& path)
{
    std::ifstream stream = openRegularFile(path);
    std::string content;
    std::error_code error;
    // The size only saves reallocations; a failure to get it is ignored.
    if (const uintmax_t size = fs::file_size(path, error); !error)
        content.reserve(size);

    // To the end and not by the size, which is 0 for the system's own files.
    std::array<char, 65'536> block;
    // The last block is usually short and sets failbit, so gcount decides whether there are bytes
    // to append, and only badbit counts as an error afterwards.
    while (stream.read(block.data(), block.size()).gcount() > 0)
        content.append(block.data(), static_cast<size_t>(stream.gcount()));
    if (stream.bad())
        throw FileReadException(describe("Failed to read data from file", path));
    return content;
}

bool FileSystem::readFile(const std::string& fileName, std::string& content, uint64_t& size, int /*exceptionMask*/)
{
    try {
        content = readFile(fileName);
        size = content.size();
        return true;
    } catch (const FileException&) {
        content.clear();
        size = 0;
        return false;
    }
}

std::list<std::string> FileSystem::readLines(const std::string& fileName, int exceptionMask)
{
    std::ifstream stream = openRegularFile(fileName);
    // Set after opening, so the mask governs only the reading. The getline that finds no more
    // lines sets eofbit and failbit, so a mask with either throws at a normal end too.
    stream.exceptions(static_cast<std::ios_base::iostate>(exceptionMask));

    std::list<std::string> lines;
    for (std::string line; std::getline(stream, line);) {
        if (line.ends_with('\r'))
            line.pop_back();
        lines.push_back(std::move(line));
    }
    return lines;
}

void FileSystem::replaceFile(const fs::path& path, std::string_view content, Access access)
{
    Replacement replacement(path, access);
    replacement.write(content);
    replacement.commit();
}

void FileSystem::replaceFileWith(const fs::path& path, const std::function<void(const fs::path&)>& write, Access access)
{
    Replacement replacement(path, access);
    // The callback writes through the path, while commit syncs through the descriptor already open
    // on that file.
    write(replacement.getPath());
    replacement.commit();
}

bool FileSystem::createNewFile(const fs::path& path, Access access)
{
    const mode_t mode = access == Access::OwnerOnly ? 0600 : 0666;
    // O_EXCL makes the check and the creation one step, so of several callers racing for a name
    // only one gets true.
    const Descriptor file(open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode));
    if (!file.isOpen() && errno != EEXIST)
        throw FileOpenException(describe("Failed to open file for writing", path));
    return file.isOpen();
}

void FileSystem::changeOwner(const fs::path& path, const std::string& account, bool recursive)
{
    passwd entry{};
    passwd* found = nullptr;
    std::vector<char> buffer(16384);
    if (getpwnam_r(account.c_str(), &entry, buffer.data(), buffer.size(), &found) != 0 || !found)
        throw FileSystemException("There is no account " + account);
    const auto change = [&](const fs::path& item) {
        if (lchown(item.c_str(), found->pw_uid, found->pw_gid) != 0)
            throw FileSystemException(describe("Failed to change the owner of", item) + ": " + std::strerror(errno));
    };
    change(path);
    std::error_code error;
    // symlink_status keeps a link to a folder from being entered. The iterator does not descend
    // into linked folders either. A throw midway leaves the entries already changed with their new
    // owner.
    if (!recursive || !fs::is_directory(fs::symlink_status(path, error)))
        return;
    for (auto item = fs::recursive_directory_iterator(path, error);
         !error && item != fs::recursive_directory_iterator(); item.increment(error))
        change(item->path());
    if (error)
        throw FileSystemException("Failed to list " + path.string() + ": " + error.message());
}

bool FileSystem::isPlainName(std::string_view name)
{
    return !name.empty() && name != "." && name != ".." &&
           std::ranges::none_of(name, [](char character) { return character == '/' || character == '\0'; });
}

fs::path FileSystem::resolveInside(const fs::path& folder, std::string_view relativePath)
{
    const fs::path relative = fs::path(relativePath).lexically_normal();
    const fs::path base = fs::absolute(folder);
    // The order counts: an absolute path would discard the base when joined, so it is refused
    // before the joins. A dead link is checked separately because weakly_canonical leaves it
    // unresolved, and it would seem to lie inside.
    if (relativePath.find('\0') != std::string_view::npos || relative.is_absolute() ||
        endsInDeadLink(base / relative) ||
        !liesBelow(fs::weakly_canonical(base / relative), fs::weakly_canonical(base)))
        throw InvalidArgumentException(describe("The name leaves its folder", relativePath));
    // Built on the folder as given, with links unresolved; "a/../b" comes back as "b" below it.
    return folder / relative;
}

std::string FileSystem::toFileSizeString(uint64_t bytes, int decimals)
{
    constexpr std::array Units = {"B", "KB", "MB", "GB", "TB", "PB", "EB"};
    auto value = static_cast<double>(bytes);
    size_t unit = 0;
    // The largest 64-bit value is just under 16 EB, so the last unit suffices.
    for (; value >= 1024 && unit + 1 < Units.size(); ++unit)
        value /= 1024;

    std::string text = NumberText::toFixed(value, std::max(decimals, 0));
    // 1536 bytes give "1.50" and then "1.5KB"; 1024 give "1.00", then "1." and "1KB". Without
    // decimals the zeros must stay, or "10" would become "1".
    if (decimals > 0) {
        text.erase(text.find_last_not_of('0') + 1);
        if (text.ends_with('.'))
            text.pop_back();
    }
    return text + Units[unit];
}

} // namespace bv
