#pragma once

#include "BVSystem/Export.h"
#include "BVSystem/Files/Descriptor.h"

#include <filesystem>
#include <string_view>

namespace bv {

/// A private folder that is removed, with its content, when this object ends, or when its process ends through
/// endProcess while the object still lives (a service ended in the middle of a run).
///
/// A process that is killed runs neither. So each folder has a lock file beside it, "<folder>.lock", which its
/// process holds locked while the folder is in use; the kernel lets go of the lock when the process ends, however it
/// ends. The first folder that a process makes with a prefix in a parent removes the folders of that prefix whose
/// lock nobody holds any more. A kept folder has no lock file and stays.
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

    /// Removes the folders "<prefix>-<random>" in `parent` that processes ended without removing, and returns how many
    /// it removed. Folders that a live process holds, and kept ones, stay.
    static size_t removeAbandoned(std::string_view prefix, const std::filesystem::path& parent);

private:
    std::filesystem::path m_path;
    Descriptor m_lock;
};

} // namespace bv
