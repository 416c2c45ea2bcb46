/*
 * Works out from one directory which accounts own which collections, and which collections are
 * orphans. The constructor fills the maps in both directions and calls `findOrphans` last, since
 * that needs the finished owners. Nothing changes afterwards; a new directory needs a new object,
 * and `findGains` compares two of them.
 */
#include "DocumentServer/Access/StorageOwners.h"

#include <algorithm>
#include <set>

namespace bv::docserver {

StorageOwners::StorageOwners(const Directory& directory)
{
    const RoleName marker{std::string(accountMarkerRole), std::string(adminDatabase)};
    for (const auto& [name, role] : directory.roles) {
        if (std::ranges::find(role->roles, marker) == role->roles.end())
            continue;
        // An account that owns nothing gets an empty entry too.
        std::vector<Namespace>& owned = m_collections[name];
        const auto addAll = [&](const Role& source) {
            // A collection named by both the account and a project is taken once, or `m_owners`
            // would list the account twice.
            for (Namespace& collection : source.privileges.getInsertableCollections())
                if (std::ranges::find(owned, collection) == owned.end())
                    owned.push_back(std::move(collection));
        };
        addAll(*role);
        for (const RoleName& inherited : role->roles)
            if (const Role* held = directory.findRole(inherited))
                addAll(*held);
        for (const Namespace& collection : owned)
            m_owners[collection].push_back(name);
    }
    findOrphans(directory);
}

void StorageOwners::findOrphans(const Directory& directory)
{
    // What the accounts reach beyond their own roles and those that they inherit directly: through their groups.
    const RoleName marker{std::string(accountMarkerRole), std::string(adminDatabase)};
    RoleNames reached;
    std::set<RoleName> seen;
    for (const auto& [name, role] : directory.roles) {
        if (std::ranges::find(role->roles, marker) == role->roles.end())
            continue;
        // Goes two steps from the account. If it inherits a group and the group inherits a
        // project, the project's role lands in `reached`.
        for (const RoleName& direct : role->roles)
            if (const Role* held = directory.findRole(direct))
                for (const RoleName& further : held->roles)
                    if (seen.insert(further).second)
                        reached.push_back(further);
    }
    // Another account's own project can turn up here as well, so collections with an owner are
    // left out.
    for (const RoleName& name : directory.withInherited(reached))
        if (const Role* role = directory.findRole(name))
            for (Namespace& collection : role->privileges.getInsertableCollections())
                if (!m_owners.contains(collection))
                    m_orphans.insert(std::move(collection));
}

const std::vector<std::string>& StorageOwners::findOwners(const Namespace& collection) const
{
    // Static, because the caller gets a reference that must outlive the call.
    static const std::vector<std::string> nobody;
    const auto found = m_owners.find(collection);
    return found == m_owners.end() ? nobody : found->second;
}

const std::vector<Namespace>& StorageOwners::getCollections(std::string_view account) const
{
    static const std::vector<Namespace> none;
    const auto found = m_collections.find(account);
    return found == m_collections.end() ? none : found->second;
}

std::map<std::string, std::vector<Namespace>> StorageOwners::findGains(const StorageOwners& earlier) const
{
    std::map<std::string, std::vector<Namespace>> gains;
    for (const auto& [account, collections] : m_collections) {
        // An account unknown to `earlier` has an empty list there, so all it owns is a gain. Going
        // from {x} to {x, y} gives {y}; a lost collection is not reported, and an account without
        // gains has no entry.
        const std::vector<Namespace>& before = earlier.getCollections(account);
        for (const Namespace& collection : collections)
            if (std::ranges::find(before, collection) == before.end())
                gains[account].push_back(collection);
    }
    return gains;
}

} // namespace bv::docserver
