/*
 * Keeps each group as a document in c_groups together with a database role that its members
 * receive. Joining and leaving therefore change both the role and the member list. Where access is
 * taken away, the role goes first, then the project logins are cut back, and the entry changes
 * last. The functions work on a Group that was read earlier and find its entry by ID.
 */
#include "CredentialService/Catalogue/MongoGroupFunctions.h"

#include "BVCommunication/Actions/Credentials.h"
#include "BVCore/Json/JsonDocument.h"
#include "CredentialService/Accounts/MongoSessionFunctions.h"
#include "CredentialService/Catalogue/AccountBound.h"
#include "CredentialService/Catalogue/NameRules.h"
#include "CredentialService/Catalogue/RecordCache.h"
#include "CredentialService/Database/GeneratedName.h"
#include "CredentialService/Database/MongoRoleFunctions.h"

#include <algorithm>

namespace bv::credentials::MongoGroupFunctions {

namespace {

std::string generateUniqueGroupId(const mongo::Client& client)
{
    return generateName("Group", [&](const std::string& id) { return c_groups.holds(field::GroupID, id, client); });
}

// Changes one field of the entry. The filter is the group ID, so a group that was renamed after
// `group` was read is still found.
bool updateGroup(const Group& group, const char* operation, const char* key, const std::string& text,
                 const mongo::Client& client)
{
    return updateField(c_groups.open(client), bson::document(field::GroupID, group.groupId), operation, key, text);
}

/// Each group is a catalogue entry and a role of the database, and accounts cost nothing: one account must not create
/// them without end.
constexpr char GroupsPerAccountSetting[] = "BRAVINE_GROUPS_PER_ACCOUNT";
constexpr int64_t DefaultGroupsPerAccount = 200;

// Counts the groups that the account owns, not those it is merely a member of. With a limit of
// 200, an owner of 199 may get one more, and an owner of 200 is refused.
void refuseBeyondGroupBound(const User& owner, const mongo::Client& client)
{
    // Being static, the limit is read at the first call and kept, so a changed setting takes
    // effect with the next start of the service.
    static const int64_t limit = readAccountBound(GroupsPerAccountSetting, DefaultGroupsPerAccount);
    if (c_groups.open(client).count(bson::document(field::Owner, owner.userId)) >= limit)
        throw std::runtime_error("The account \"" + owner.userName + "\" owns " + std::to_string(limit) +
                                 " groups already, the most that " + GroupsPerAccountSetting +
                                 " allows. Removing one, or giving it to another account, makes room.");
}

} // namespace

std::string createGroup(const std::string& requestedName, const User& owner, const mongo::Client& client)
{
    const std::string groupName = normalizeName(requestedName, NameKind::Group);
    if (findNameLike(c_groups, field::GroupName, groupName, client))
        throw std::runtime_error("A group already exists with this name.");
    refuseBeyondGroupBound(owner, client);

    const std::string id = generateUniqueGroupId(client);
    const std::string role = roleNameOf(id);
    // The role must exist before it can be given to the owner. The entry comes last, so a group
    // that can be found already has its role, and its owner holds it.
    MongoRoleFunctions::createEmptyRole(role, client);
    MongoRoleFunctions::addRoleToUser(role, owner, client);
    c_groups.open(client).insertOne(bson::document(field::GroupID, id, field::GroupName, groupName, field::GroupRole,
                                                   role, field::Members, bson::array(owner.userId), field::Owner,
                                                   owner.userId));
    // The normalized name may differ from the requested one, and it is the one by which
    // getGroupDataByName finds the group.
    return groupName;
}

Group getGroupDataByName(const std::string& groupName, const mongo::Client& client)
{
    // The name is matched as given, without normalizing. createGroup and changeGroupName refuse
    // names that resemble another group's, so the first match is taken.
    const auto found =
        importAll<Group>(c_groups.open(client).find(bson::document(field::GroupName, groupName)), client);
    if (found.empty())
        throw std::runtime_error("Group not found");
    return found.front();
}

std::vector<Group> getAllGroups(const mongo::Client& client)
{
    return importAll<Group>(c_groups.open(client).find(), client);
}

std::vector<Group> getAllUserGroups(const std::string& userId, const mongo::Client& client)
{
    // Members is an array, and MongoDB matches a single value against its elements, so this finds
    // the groups that list the ID.
    return importAll<Group>(c_groups.open(client).find(bson::document(field::Members, userId)), client);
}

int64_t getAllGroupCount(const mongo::Client& client)
{
    return c_groups.open(client).count();
}

bool changeGroupName(const Group& group, const std::string& requestedName, const mongo::Client& client)
{
    const std::string newName = normalizeName(requestedName, NameKind::Group);
    // The group's own name is exempt, so a change of case alone, or the same name again, is not
    // refused.
    if (findNameLike(c_groups, field::GroupName, newName, client, group.groupName))
        throw std::runtime_error("A group already exists with this name.");
    return updateGroup(group, "$set", field::GroupName, newName, client);
}

bool changeGroupOwner(const Group& group, const User& newOwner, const mongo::Client& client)
{
    // Giving a group to its present owner adds none to the count, so an owner who is already at
    // the limit is not refused.
    if (group.ownerUserId != newOwner.userId)
        refuseBeyondGroupBound(newOwner, client);
    if (!updateGroup(group, "$set", field::Owner, newOwner.userId, client))
        return false;
    // An owner is also a member, as in createGroup. The result is ignored because false may just
    // mean that the new owner was one before. The former owner stays a member.
    addUserToGroup(newOwner, group, client);
    return true;
}

bool addUserToGroup(const User& user, const Group& group, const mongo::Client& client)
{
    // The role is granted even to a listed member, which restores it if it was missing. $push does
    // not look for duplicates, so hasMember has to keep a listed ID from being added again; the
    // result is then false.
    MongoRoleFunctions::addRoleToUser(group.roleName, user, client);
    return !group.hasMember(user) && updateGroup(group, "$push", field::Members, user.userId, client);
}

bool removeUserFromGroup(const User& user, const Group& group, const mongo::Client& client)
{
    // The role has to go before the withdrawal, which takes from the project logins only what the
    // account no longer reaches. The member list changes last, so a removal that is interrupted
    // still shows the member and can be repeated.
    MongoRoleFunctions::revokeRoleFromUser(group.roleName, user, client);
    MongoSessionFunctions::withdrawUnreachedProjects({user}, client);
    return updateGroup(group, "$pull", field::Members, user.userId, client);
}

bool removeGroup(const Group& group, const mongo::Client& client)
{
    MongoRoleFunctions::dropRole(group.roleName, client);
    MongoSessionFunctions::withdrawUnreachedProjects(group.users, client);
    // Projects refer to the group by its ID. They are cleared while the entry still exists, so an
    // interrupted removal can find the group again and finish.
    pullFromAll(c_projects.open(client), field::Groups, group.groupId);
    // True only for the call that deleted the entry; a repeated removal of the same group gives
    // false.
    return c_groups.open(client).deleteOne(bson::document(field::GroupID, group.groupId)) == 1;
}

// Members appear by name alone, and the group's ID and role are left out. The owner's name is
// empty when that account is gone.
std::string groupToJson(const Group& group)
{
    std::vector<std::string> userNames;
    std::ranges::transform(group.users, std::back_inserter(userNames), &User::userName);
    return JsonDocument()
        .add(keys::credentials::NameOfGroup, group.groupName)
        .add(keys::credentials::OwnerUsername, group.ownerUserName)
        .add(keys::credentials::Users, userNames)
        .toJson();
}

std::string groupsToJson(const std::vector<Group>& groups)
{
    std::vector<std::string> texts;
    std::ranges::transform(groups, std::back_inserter(texts), groupToJson);
    return JsonDocument().add(keys::credentials::Groups, texts).toJson();
}

} // namespace bv::credentials::MongoGroupFunctions
