#pragma once

#include "BVSystem/Export.h"

#include <filesystem>
#include <string_view>

namespace bv {

/// A private folder that is removed, with its content, when this object ends, or when its process ends through
/// endProcess while the object still lives (a service ended in the middle of a run).
class BV_SYSTEM_EXPORT ScratchFolder {
public:
    /// Creates "<prefix>-<random>" in `parent`, by default in the folder that TMPDIR or TMP names, or else in /tmp.
    /// Throws FileException when the folder cannot be created.
    explicit ScratchFolder(std::string_view prefix, const std::filesystem::path& parent = {});
    ~ScratchFolder();

    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::filesystem::path& getPath() const { return m_path; }

    /// Leaves the folder in place, for instance so that a solver's files can be inspected.
    void keep();

    /// Removes the folders of this process whose objects still live and are not kept. Called once, as the process
    /// ends without running destructors; folders created after it are left.
    static void removeAllLeft();

private:
    std::filesystem::path m_path;
};

} // namespace bv
