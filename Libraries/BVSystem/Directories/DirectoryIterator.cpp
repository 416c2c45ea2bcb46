/*
 * Walks a directory tree step by step with a stack of open levels instead of recursion. hasNext()
 * calls advance(), which takes entries from the innermost level, stacks subdirectories through
 * enter() and parks the next match in m_pending until next() hands it out. The collecting and
 * searching members run a second walk from createWalk(), so the position of their own object does
 * not change. The static functions build a temporary iterator and call its member of the same
 * name.
 */
#include "BVSystem/Directories/DirectoryIterator.h"

#include "BVSystem/Exceptions/Exception.h"

#include <algorithm>
#include <utility>

namespace bv {
namespace {

namespace fs = std::filesystem;

// The mode names no kind of entry, because getFiles(), findFile() and their like add it through
// modeFor(). The braces build the result in place, as the class cannot be copied.
DirectoryIterator walkOf(const fs::path& root, bool topLevelOnly)
{
    return {root, DirectoryIterator::BrowseMode().set(DirectoryIterator::Recursive, !topLevelOnly)};
}

} // namespace

DirectoryIterator::DirectoryIterator(const Path& root, const BrowseMode& mode)
{
    reset(root, mode);
}

void DirectoryIterator::reset(const Path& root, const BrowseMode& mode)
{
    m_root = root;
    m_mode = mode;
    m_levels.clear();
    m_pending.reset();
    // Without skip_permission_denied an unreadable root throws. Nothing is filtered yet: the
    // constructor also comes through here, before a derived class has its members, so
    // checkEntrySkipped() has to wait for advance().
    enter(m_root, fs::directory_options::none);
}

FileInformation DirectoryIterator::next()
{
    if (!hasNext())
        throw OutOfBoundsException("DirectoryIterator::next: no more entries");
    return *std::exchange(m_pending, std::nullopt);
}

std::unique_ptr<DirectoryIterator> DirectoryIterator::createNew() const
{
    return std::make_unique<DirectoryIterator>(m_root, m_mode);
}

bool DirectoryIterator::checkEntrySkipped(const fs::directory_entry&) const
{
    return false;
}

void DirectoryIterator::enter(const Path& directory, fs::directory_options options)
{
    const fs::directory_iterator entries(directory, options);
    Level level{fs::canonical(directory), {}};
    // Only the levels now open are compared. With /a as root, a link /a/b/up to /a resolves to /a,
    // which is open, so it is not entered. Two sibling links to one directory elsewhere are both
    // walked.
    if (std::ranges::find(m_levels, level.canonicalPath, &Level::canonicalPath) != m_levels.end())
        return;

    level.remaining.assign(entries, {});
    // Descending, since advance() takes from the back: stored as c, b, a, the entries come out as
    // a, b, c.
    std::ranges::sort(level.remaining, std::ranges::greater());
    m_levels.push_back(std::move(level));
}

bool DirectoryIterator::advance()
{
    while (!m_pending && !m_levels.empty()) {
        std::vector<fs::directory_entry>& remaining = m_levels.back().remaining;
        if (remaining.empty()) {
            m_levels.pop_back();
            continue;
        }
        // Moved out and popped first, because enter() may grow m_levels and leave `remaining`
        // dangling.
        const fs::directory_entry entry = std::move(remaining.back());
        remaining.pop_back();
        if (checkEntrySkipped(entry))
            continue;

        FileInformation info(entry);
        if (info.isDirectory() && m_mode.has(Recursive))
            enter(entry.path(), fs::directory_options::skip_permission_denied);
        // Asks the entry about links, since info.isSymlink() is false for a link to a file or
        // directory.
        if ((info.isFile() && m_mode.has(Files)) || (info.isDirectory() && m_mode.has(Directories)) ||
            (m_mode.has(Symlinks) && entry.is_symlink()))
            m_pending = std::move(info);
    }
    return m_pending.has_value();
}

std::unique_ptr<DirectoryIterator> DirectoryIterator::createWalk(BrowseMode mode) const
{
    std::unique_ptr<DirectoryIterator> walk = createNew();
    if (!walk)
        throw NullPointerException("Failed to create DirectoryIterator instance");
    // Setting the mode this late works because construction only lists the root; advance() is the
    // first to read m_mode.
    walk->m_mode = mode;
    return walk;
}

DirectoryIterator::Infos DirectoryIterator::collect(BrowseMode mode) const
{
    Infos infos;
    for (const auto walk = createWalk(mode); walk->hasNext();)
        infos.push_back(walk->next());
    return infos;
}

// The walk's order decides which match is first: with a/x and x below the root, a/x is returned,
// as the content of a comes before x.
FileInformation DirectoryIterator::find(BrowseModeFlag kind, const std::string& name) const
{
    for (const auto walk = createWalk(modeFor(kind)); walk->hasNext();) {
        if (FileInformation info = walk->next(); info.getPath().filename() == name)
            return info;
    }
    return {};
}

DirectoryIterator::Paths DirectoryIterator::pathsOf(const Infos& infos)
{
    Paths paths;
    for (const FileInformation& info : infos)
        paths.push_back(info.getPath());
    return paths;
}

DirectoryIterator::Paths DirectoryIterator::relativePathsOf(const Infos& infos) const
{
    Paths paths = pathsOf(infos);
    for (Path& path : paths)
        path = path.lexically_relative(m_root);
    return paths;
}

DirectoryIterator::Infos DirectoryIterator::getInfos(const Path& root, const BrowseMode& mode)
{
    return DirectoryIterator(root, mode).getInfos();
}

DirectoryIterator::Paths DirectoryIterator::getPaths(const Path& root, const BrowseMode& mode)
{
    return DirectoryIterator(root, mode).getPaths();
}

DirectoryIterator::Paths DirectoryIterator::getRelativePaths(const Path& root, const BrowseMode& mode)
{
    return DirectoryIterator(root, mode).getRelativePaths();
}

DirectoryIterator::Infos DirectoryIterator::getFiles(const Path& root, bool topLevelOnly)
{
    return walkOf(root, topLevelOnly).getFiles();
}

DirectoryIterator::Paths DirectoryIterator::getFilePaths(const Path& root, bool topLevelOnly)
{
    return walkOf(root, topLevelOnly).getFilePaths();
}

DirectoryIterator::Paths DirectoryIterator::getRelativeFilePaths(const Path& root, bool topLevelOnly)
{
    return walkOf(root, topLevelOnly).getRelativeFilePaths();
}

DirectoryIterator::Infos DirectoryIterator::getDirectories(const Path& root, bool topLevelOnly)
{
    return walkOf(root, topLevelOnly).getDirectories();
}

DirectoryIterator::Paths DirectoryIterator::getDirectoryPaths(const Path& root, bool topLevelOnly)
{
    return walkOf(root, topLevelOnly).getDirectoryPaths();
}

DirectoryIterator::Paths DirectoryIterator::getRelativeDirectoryPaths(const Path& root, bool topLevelOnly)
{
    return walkOf(root, topLevelOnly).getRelativeDirectoryPaths();
}

// A missing root throws from the constructor instead of counting as not found.
FileInformation DirectoryIterator::findFile(const Path& root, const std::string& name, bool topLevelOnly)
{
    return walkOf(root, topLevelOnly).findFile(name);
}

bool DirectoryIterator::hasFile(const Path& root, const std::string& name, bool topLevelOnly)
{
    return walkOf(root, topLevelOnly).hasFile(name);
}

bool DirectoryIterator::hasDirectory(const Path& root, const std::string& name, bool topLevelOnly)
{
    return walkOf(root, topLevelOnly).hasDirectory(name);
}

} // namespace bv
