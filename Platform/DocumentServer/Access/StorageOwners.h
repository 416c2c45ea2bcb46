#pragma once

#include "DocumentServer/Access/Directory.h"

#include <set>

namespace bv::docserver {

/// The role that every account's role inherits directly, and no other role does.
inline constexpr std::string_view accountMarkerRole = "user_permissions_role";

/// Whose documents lie in which collection, so that each account can be held to a bound of what it stores.
/// An account is a role that inherits `accountMarkerRole` directly. It owns the collections that its own privileges,
/// and those of the roles that it inherits directly (its projects), name one by one with the right to insert. A
/// collection that is only shared with an account, through a group, is not its own: groups hold no privileges of their
/// own, and what they inherit lies one step further. A collection that accounts can write only that way, which no
/// account owns (a project whose owner was deleted), is an orphan: it counts for nobody, so it must not grow.
class StorageOwners {
public:
    explicit StorageOwners(const Directory& directory);

    /// Usually one account; none for a collection of nobody's, such as the catalogues or a project whose owner is gone.
    const std::vector<std::string>& findOwners(const Namespace& collection) const;
    const std::vector<Namespace>& getCollections(std::string_view account) const;
    bool isOrphan(const Namespace& collection) const { return m_orphans.contains(collection); }

    /// For each account, the collections that it owns here and did not own in `earlier`.
    std::map<std::string, std::vector<Namespace>> findGains(const StorageOwners& earlier) const;

private:
    void findOrphans(const Directory& directory);

    std::map<Namespace, std::vector<std::string>> m_owners;
    std::map<std::string, std::vector<Namespace>, std::less<>> m_collections;
    std::set<Namespace> m_orphans;
};

} // namespace bv::docserver
