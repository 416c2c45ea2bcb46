/*
 * Answers each lookup from a map, filled on the first request. Misses are stored too, and the
 * returned references last as long as the cache, because map entries never move.
 */
#include "CredentialService/Catalogue/RecordCache.h"

#include "CredentialService/Accounts/MongoUserFunctions.h"

namespace bv::credentials {

const std::optional<User>& RecordCache::findUser(const std::string& userId)
{
    if (!m_users.contains(userId))
        m_users.emplace(userId, MongoUserFunctions::findUser(field::UserID, userId, m_client));
    return m_users.at(userId);
}

const std::optional<Group>& RecordCache::findGroup(const std::string& groupId)
{
    if (!m_groups.contains(groupId)) {
        const auto entry = c_groups.open(m_client).findOne(bson::document(field::GroupID, groupId));
        // Importing may use this cache, so the entry is added afterwards.
        m_groups.emplace(groupId, entry ? std::optional(Group::importData(*entry, *this)) : std::nullopt);
    }
    return m_groups.at(groupId);
}

} // namespace bv::credentials
