#pragma once

#include "BVWidgets/Versions/VersionGraphManager.h"

#include <map>
#include <set>

namespace bv {

/// Chooses the versions to show. A search shows its matches and the active version, in every mode but `Iterator`.
class VersionFilter {
public:
    VersionFilter(const VersionGraphCfg& history, VersionGraphManager::ViewMode mode, QString searchText);

    /// The chosen versions, each with the nearest chosen one before it as its parent.
    VersionGraphCfg apply();

private:
    using Version = VersionGraphVersionCfg;

    VersionGraphCfg::Branch filterBranch(const VersionGraphCfg::Branch& branch) const;
    bool keeps(const Version& version, const std::string& shownParent, const Version* next) const;
    bool checkTextFilter(const Version& version) const;
    bool isActive(const std::string& name) const { return !name.empty() && name == m_history.getActiveVersionName(); }

    /// Empty when no version on the way to the branch is shown.
    std::string findParentVersionInOtherBranches(const Version& firstOfBranch) const;

    const VersionGraphCfg& m_history;
    VersionGraphManager::ViewMode m_mode;
    QString m_searchText;
    std::set<std::string> m_branchNodes;

    /// Where the active version is the first of its branch, the version that this forks from.
    std::string m_nodeBeforeActive;
    std::map<std::string, const VersionGraphCfg::Branch*> m_shownBranches;
};

} // namespace bv
