#pragma once

#include "BVSystem/Directories/FileInformation.h"
#include "BVSystem/Types/Flags.h"

#include <list>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace bv {

/// Walks the entries below a root, depth first, each directory before its content and sorted by name.
///
/// Links to directories are followed, except into a directory that the walk is already inside. A subdirectory that may
/// not be read counts as empty. Every other failure throws std::filesystem::filesystem_error, so a result is never
/// silently incomplete.
class BV_SYSTEM_EXPORT DirectoryIterator {
public:
    enum BrowseModeFlag : uint64_t {
        Files = 0x1,
        Directories = 0x2,
        Symlinks = 0x4, ///< links themselves, whatever their target
        Recursive = 0x8,
    };
    friend BV_FLAG_OPERATORS(BrowseModeFlag)
    using BrowseMode = Flags<BrowseModeFlag>;
    using Path = std::filesystem::path;
    using Infos = std::list<FileInformation>;
    using Paths = std::list<Path>;

    DirectoryIterator(const Path& root, const BrowseMode& mode);
    virtual ~DirectoryIterator() = default;

    DirectoryIterator(const DirectoryIterator&) = delete;
    DirectoryIterator& operator=(const DirectoryIterator&) = delete;

    bool hasNext() { return m_pending || advance(); }
    /// Throws OutOfBoundsException after the last entry.
    FileInformation next();

    void reset(const Path& root, const BrowseMode& mode);
    void reset(const Path& root) { reset(root, m_mode); }
    void reset() { reset(m_root, m_mode); }

    const Path& getRootPath() const { return m_root; }
    BrowseMode getBrowseMode() const { return m_mode; }

    /// An iterator of the same kind at the beginning of the same walk.
    virtual std::unique_ptr<DirectoryIterator> createNew() const;

    /// These make a walk of their own and leave this one where it is. Those for files or directories take only
    /// Recursive from the mode.
    Infos getInfos() const { return collect(m_mode); }
    Paths getPaths() const { return pathsOf(getInfos()); }
    Paths getRelativePaths() const { return relativePathsOf(getInfos()); }
    Infos getFiles() const { return collect(modeFor(Files)); }
    Paths getFilePaths() const { return pathsOf(getFiles()); }
    Paths getRelativeFilePaths() const { return relativePathsOf(getFiles()); }
    Infos getDirectories() const { return collect(modeFor(Directories)); }
    Paths getDirectoryPaths() const { return pathsOf(getDirectories()); }
    Paths getRelativeDirectoryPaths() const { return relativePathsOf(getDirectories()); }

    /// The first file with exactly that name; not valid when there is none.
    FileInformation findFile(const std::string& name) const { return find(Files, name); }
    bool hasFile(const std::string& name) const { return findFile(name).isValid(); }
    bool hasDirectory(const std::string& name) const { return find(Directories, name).isValid(); }

    static Infos getInfos(const Path& root, const BrowseMode& mode);
    static Paths getPaths(const Path& root, const BrowseMode& mode);
    static Paths getRelativePaths(const Path& root, const BrowseMode& mode);
    static Infos getFiles(const Path& root, bool topLevelOnly);
    static Paths getFilePaths(const Path& root, bool topLevelOnly);
    static Paths getRelativeFilePaths(const Path& root, bool topLevelOnly);
    static Infos getDirectories(const Path& root, bool topLevelOnly);
    static Paths getDirectoryPaths(const Path& root, bool topLevelOnly);
    static Paths getRelativeDirectoryPaths(const Path& root, bool topLevelOnly);
    static FileInformation findFile(const Path& root, const std::string& name, bool topLevelOnly);
    static bool hasFile(const Path& root, const std::string& name, bool topLevelOnly);
    static bool hasDirectory(const Path& root, const std::string& name, bool topLevelOnly);

protected:
    /// True to pass over the entry and everything below it.
    virtual bool checkEntrySkipped(const std::filesystem::directory_entry& entry) const;

private:
    /// A directory that the walk is inside.
    struct Level {
        Path canonicalPath;
        /// The next entry is the last.
        std::vector<std::filesystem::directory_entry> remaining;
    };

    bool advance();
    void enter(const Path& directory, std::filesystem::directory_options options);

    BrowseMode modeFor(BrowseModeFlag kind) const { return (m_mode & Recursive) | kind; }
    std::unique_ptr<DirectoryIterator> createWalk(BrowseMode mode) const;
    Infos collect(BrowseMode mode) const;
    FileInformation find(BrowseModeFlag kind, const std::string& name) const;
    static Paths pathsOf(const Infos& infos);
    Paths relativePathsOf(const Infos& infos) const;

    Path m_root;
    BrowseMode m_mode;
    std::vector<Level> m_levels;
    std::optional<FileInformation> m_pending;
};

} // namespace bv
