#pragma once

#include "BVSystem/Directories/DirectoryIterator.h"
#include "BVSystem/Directories/IgnoreRules.h"

namespace bv {

/// A walk that passes over what ignore rules match. The rules see each path relative to the root.
/// An ignored directory is not entered, so no rule can bring back a file inside it.
class BV_SYSTEM_EXPORT AdvancedDirectoryIterator : public DirectoryIterator {
public:
    AdvancedDirectoryIterator(const Path& root, const BrowseMode& mode, IgnoreRules rules);

    std::unique_ptr<DirectoryIterator> createNew() const override;

protected:
    bool checkEntrySkipped(const std::filesystem::directory_entry& entry) const override;

private:
    IgnoreRules m_rules;
};

} // namespace bv
