#pragma once

#include "BVGui/Versions/VersionGraphVersionCfg.h"

#include <list>

namespace bv {

/// How the saved versions of a project's model branch off one another, and which of them is active.
///
/// The root branch comes first. Each branch is followed by those that fork from it: from later versions first, and
/// from one version by their index. Searches give null or an empty list where there is nothing to find, and what they
/// find stays valid until it is removed.
class BV_GUI_EXPORT VersionGraphCfg : public Serializable {
public:
    using Version = VersionGraphVersionCfg;
    using Branch = std::list<Version>;

    /// The name of the next version in the same branch; "1" after the empty name. A malformed name is logged and gives
    /// the empty one.
    static std::string incrementVersion(const std::string& name);

    /// Throws std::runtime_error for an empty branch, and for one other than the root that is there already.
    static Branch& insertBranch(Branch&& branch, std::list<Branch>& branches);

    void addToJsonObject(JsonValue& object, JsonAllocator& allocator) const override;

    /// Throws as insertBranch does.
    void setFromJsonObject(const ConstJsonObject& object) override;

    const std::string& getActiveVersionName() const { return m_activeVersionName; }
    void setActiveVersionName(std::string name) { m_activeVersionName = std::move(name); }
    void incrementActiveVersion() { m_activeVersionName = incrementVersion(m_activeVersionName); }
    const std::string& getActiveBranchName() const { return m_activeBranchName; }
    void setActiveBranchName(std::string name) { m_activeBranchName = std::move(name); }

    const std::list<Branch>& getBranches() const { return m_branches; }
    Branch& insertBranch(Branch&& branch) { return insertBranch(std::move(branch), m_branches); }

    /// Opens the version's branch if need be. A version that is there stays as it is, with a warning, and is returned.
    Version& insertVersion(Version version);
    Version& insertVersion(const std::string& name, const std::string& parentVersion, const std::string& label,
                           const std::string& description);

    /// A branch goes with its last version. The branches that fork from the version stay.
    void removeVersion(std::string name);
    void clear() { *this = {}; }

    Version* findVersion(const std::string& name);
    const Version* findVersion(const std::string& name) const;
    const Version* findLastVersion() const { return findLastVersion(m_activeBranchName); }
    const Version* findLastVersion(const std::string& branchName) const;

    bool getBranchExists(const std::string& branchName) const { return findBranch(branchName) != nullptr; }
    bool versionIsEndOfBranch(const std::string& name) const;
    bool versionStartingWithNameExists(std::string_view prefix) const;

    /// The branches that fork from the version.
    int getBranchesCountFromNode(const std::string& name) const;
    std::list<Branch> getBranchesFromNode(const std::string& name) const;

    /// One step towards the end of the preferred branch, by default the active one.
    const Version* findNextVersion(const std::string& name) const { return findNextVersion(name, m_activeBranchName); }
    const Version* findNextVersion(const std::string& name, const std::string& preferredBranch) const;

    /// Such steps after the start, up to and including the end, or as far as they go.
    std::list<const Version*> findNextVersions(const std::string& start, const std::string& end) const
    {
        return findNextVersions(start, m_activeBranchName, end);
    }
    std::list<const Version*> findNextVersions(const std::string& start, const std::string& preferredBranch,
                                               const std::string& end) const;

    /// Every version that descends from the named one, depth first.
    std::list<const Version*> findAllNextVersions(const std::string& name) const;

    /// The nearest ancestor that is still there.
    const Version* findPreviousVersion(const std::string& name) const;

private:
    friend struct json::FieldTable<VersionGraphCfg>;

    /// Without a branch, it is nowhere.
    struct Position {
        const Branch* branch = nullptr;
        Branch::const_iterator version;
    };

    const Branch* findBranch(const std::string& branchName) const;
    Position findVersionIterator(const std::string& name) const;

    /// The position is that of the named version, or nowhere if not yet known, and moves on to the result.
    const Version* findNextVersion(const std::string& name, const std::string& preferredBranch,
                                   Position& position) const;

    std::string m_activeVersionName;
    std::string m_activeBranchName;
    std::list<Branch> m_branches;
};

} // namespace bv
