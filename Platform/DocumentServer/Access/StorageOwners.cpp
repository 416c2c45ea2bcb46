#include "DocumentServer/Access/StorageOwners.h"

#include <algorithm>

namespace bv::docserver {

StorageOwners::StorageOwners(const Directory& directory)
{
    const RoleName marker{std::string(accountMarkerRole), std::string(adminDatabase)};
    for (const auto& [name, role] : directory.roles) {
        if (std::ranges::find(role->roles, marker) == role->roles.end())
            continue;
        std::vector<Namespace>& owned = m_collections[name];
        const auto addAll = [&](const Role& source) {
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
}

const std::vector<std::string>& StorageOwners::findOwners(const Namespace& collection) const
{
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

} // namespace bv::docserver
