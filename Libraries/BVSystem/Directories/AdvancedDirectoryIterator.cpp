/*
 * Filters the base class's walk through ignore rules, and hands a copy of them to each walk that
 * createNew() starts.
 */
#include "BVSystem/Directories/AdvancedDirectoryIterator.h"

namespace bv {

AdvancedDirectoryIterator::AdvancedDirectoryIterator(const Path& root, const BrowseMode& mode, IgnoreRules rules)
    : DirectoryIterator(root, mode), m_rules(std::move(rules))
{}

std::unique_ptr<DirectoryIterator> AdvancedDirectoryIterator::createNew() const
{
    return std::make_unique<AdvancedDirectoryIterator>(getRootPath(), getBrowseMode(), m_rules);
}

bool AdvancedDirectoryIterator::checkEntrySkipped(const std::filesystem::directory_entry& entry) const
{
    // The target's type counts, so a rule for directories also covers a link to one.
    return m_rules.matches(entry.path().lexically_relative(getRootPath()),
                           FileInformation::targetType(entry) == FileInformation::Directory);
}

} // namespace bv
