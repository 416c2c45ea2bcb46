#pragma once

#include "BVSystem/Export.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string_view>

namespace bv {

/// A folder tree that confined code writes, walked by descriptors: each folder is opened from its parent's descriptor,
/// and no link is followed, so that neither the length of the paths below it nor links that take the place of folders
/// during a walk lead it elsewhere.
class BV_SYSTEM_EXPORT FolderTree {
public:
    /// A walk holds one descriptor for each level, so it goes no deeper than this; what lies deeper is unreadable.
    static constexpr size_t MostDepth = 256;

    struct Usage {
        /// Each entry as large as it says it is, or as the blocks that it takes where they are more (a sparse file
        /// counts whole, and blocks kept beyond a file's end count too).
        uint64_t bytes = 0;
        /// Files, folders and everything else below the folder.
        uint64_t entries = 0;
        /// Entries that could not be looked at or into, other than those that went away during the walk.
        uint64_t unreadable = 0;
    };

    /// What lies below `folder`. The walk stops once it is past `mostBytes` or `mostEntries`. A folder that is not there
    /// holds nothing; one that cannot be opened, or that is no folder, counts as one unreadable entry.
    static Usage measure(const std::filesystem::path& folder, uint64_t mostBytes, uint64_t mostEntries);

    /// Removes each entry of `folder` that `keep` (given its name, and whether it is a folder) refuses, with all that
    /// it holds. What lies deeper than MostDepth is first moved up to `folder` and removed from there. Returns false
    /// when something could not be removed.
    static bool removeEntries(const std::filesystem::path& folder,
                              const std::function<bool(std::string_view name, bool isFolder)>& keep);
};

} // namespace bv
