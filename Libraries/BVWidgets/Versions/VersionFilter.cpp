/*
 * Cuts a version history down to the versions that a view mode or a search lets through, and links
 * each to its nearest shown predecessor. The constructor gathers the fork points, then apply takes
 * the branches in order and filterBranch asks keeps about each version. Branches already filtered
 * are remembered in m_shownBranches, where a later branch looks for its parent, so a branch has to
 * come after the one that it forks from. The history is held by reference and must outlive the
 * filter.
 */
#include "BVWidgets/Versions/VersionFilter.h"

#include "BVCore/Logging/Log.h"

namespace bv {

VersionFilter::VersionFilter(const VersionGraphCfg& history, VersionGraphManager::ViewMode mode, QString searchText)
    : m_history(history), m_mode(mode), m_searchText(std::move(searchText))
{
    for (const VersionGraphCfg::Branch& branch : history.getBranches()) {
        if (branch.empty())
            continue;
        m_branchNodes.insert(branch.front().getBranchNodeName());
        if (isActive(branch.front().getName()))
            m_nodeBeforeActive = branch.front().getBranchNodeName();
    }
}

VersionGraphCfg VersionFilter::apply()
{
    VersionGraphCfg shown;
    shown.setActiveVersionName(m_history.getActiveVersionName());
    shown.setActiveBranchName(m_history.getActiveBranchName());
    for (const VersionGraphCfg::Branch& branch : m_history.getBranches()) {
        VersionGraphCfg::Branch kept = filterBranch(branch);
        if (kept.empty())
            continue;
        const std::string name = kept.front().getBranchName();
        m_shownBranches[name] = &shown.insertBranch(std::move(kept));
    }
    // The pointers lead into shown, which now goes to the caller.
    m_shownBranches.clear();
    return shown;
}

VersionGraphCfg::Branch VersionFilter::filterBranch(const VersionGraphCfg::Branch& branch) const
{
    VersionGraphCfg::Branch kept;
    if (branch.empty())
        return kept;
    std::string parent = findParentVersionInOtherBranches(branch.front());
    // If the branch forks from version 5 but the nearest one shown is 3, the parent is 3 and the
    // link counts as indirect.
    bool parentIsDirect = !parent.empty() && parent == branch.front().getBranchNodeName();

    for (auto version = branch.begin(); version != branch.end(); ++version) {
        if (!version->isValid()) {
            BV_LOG_ERROR("Invalid version stored. Version: \"" + version->getName() + '"');
            continue;
        }
        const auto next = std::next(version);
        const bool isKept = keeps(*version, parent, next == branch.end() ? nullptr : &*next);
        if (isKept) {
            Version& copy = kept.emplace_back(*version);
            // The exchange gives the copy the last kept version as its parent and makes this
            // version the parent of the next. With 4 and 6 kept and 5 hidden, 6 gets the parent 4
            // and is marked as having a hidden direct parent.
            copy.setParentVersion(std::exchange(parent, version->getName()));
            copy.setDirectParentIsHidden(!parentIsDirect);
        }
        parentIsDirect = isKept;
    }
    return kept;
}

bool VersionFilter::keeps(const Version& version, const std::string& shownParent, const Version* next) const
{
    using enum VersionGraphManager::ViewMode;
    const std::string& name = version.getName();
    const bool isFirst = name == "1";
    if (isActive(name))
        return true;
    if (!m_searchText.isEmpty() && m_mode != Iterator)
        return checkTextFilter(version) || (isFirst && m_mode == ViewAll);

    // With versions 1 to 6 in a single branch and 3 active, Iterator keeps 1, 2, 3 and 4, and also
    // 6 if it is on the active path. Version 5 falls out, as its shown parent is 4 by then.
    const bool isNeighbour = isActive(shownParent) || (next && isActive(next->getName())) || name == m_nodeBeforeActive;
    const bool isLandmark = isFirst || isNeighbour || !next || m_branchNodes.contains(name);
    const bool hasLabel = !version.getLabel().empty();
    switch (m_mode) {
    case ViewAll: break;
    case Compact: return isLandmark;
    case CompactLabeled: return isLandmark || hasLabel;
    case LabeledOnly: return isFirst || hasLabel;
    case Iterator: return isFirst || isNeighbour || (!next && version.isOnActivePath(m_history.getActiveBranchName()));
    }
    return true;
}

bool VersionFilter::checkTextFilter(const Version& version) const
{
    const auto matches = [&](const std::string& text) {
        return QString::fromStdString(text).contains(m_searchText, Qt::CaseInsensitive);
    };
    return matches(version.getName()) || matches(version.getLabel()) || matches(version.getDescription());
}

std::string VersionFilter::findParentVersionInOtherBranches(const Version& firstOfBranch) const
{
    // Goes from fork to fork towards the start of the history. In a shown branch it takes the last
    // version whose number is not above the fork: with 1, 3 and 8 shown and a fork at 5, that is
    // 3. A branch with nothing that low sends the search one fork further.
    for (Version node(firstOfBranch.getBranchNodeName()); node.isValid(); node.setName(node.getBranchNodeName())) {
        const auto found = m_shownBranches.find(node.getBranchName());
        if (found == m_shownBranches.end())
            continue;
        const int64_t number = node.getVersionNumber();
        for (auto version = found->second->rbegin(); version != found->second->rend(); ++version) {
            if (version->getVersionNumber() <= number)
                return version->getName();
        }
    }

    // A search may hide all that comes before a match. Otherwise at least the first version is shown.
    if (m_searchText.isEmpty() && !firstOfBranch.getBranchNodeName().empty())
        BV_LOG_ERROR("Failed to find parent branch of version \"" + firstOfBranch.getName() + '"');
    return {};
}

} // namespace bv
