/*
 * Builds a group from its catalogue document, turning the stored account IDs into accounts through
 * the RecordCache that the caller shares between records.
 */
#include "CredentialService/Catalogue/Group.h"

#include "CredentialService/Catalogue/RecordCache.h"

#include <algorithm>

namespace bv::credentials {

Group Group::importData(bson::View document, RecordCache& records)
{
    Group group;
    group.groupId = document[field::GroupID].getString();
    group.groupName = document[field::GroupName].getString();
    group.roleName = document[field::GroupRole].getString();
    group.ownerUserId = document[field::Owner].getString();
    if (const auto& owner = records.findUser(group.ownerUserId))
        group.ownerUserName = owner->userName;
    for (const bson::Element& id : document[field::Members].getArray()) {
        // An ID without an account is skipped, so `users` can be shorter than the stored list.
        if (const auto& member = records.findUser(id.getString()))
            group.users.push_back(*member);
    }
    return group;
}

bool Group::hasMember(const User& user) const
{
    // Compares IDs, so a User that was read before a rename still counts.
    return std::ranges::count(users, user.userId, &User::userId) > 0;
}

} // namespace bv::credentials
