#pragma once

#include "CredentialService/Catalogue/Group.h"
#include "CredentialService/Database/Layout.h"

/// The catalogue of groups. A membership is an ID in the group's document and a grant of the group's role; these
/// functions change both, and a membership that ends takes the projects that it gave from the project logins of the
/// member's logins. They check no rights, and return false when there was nothing to change.
namespace bv::credentials::MongoGroupFunctions {

/// The owner is the first member. Throws for a name that is in use.
/// Returns the name as it is stored.
std::string createGroup(const std::string& groupName, const User& owner, const mongo::Client& client);

/// Throws "Group not found".
Group getGroupDataByName(const std::string& groupName, const mongo::Client& client);

std::vector<Group> getAllGroups(const mongo::Client& client);
std::vector<Group> getAllUserGroups(const std::string& userId, const mongo::Client& client);
int64_t getAllGroupCount(const mongo::Client& client);

bool changeGroupName(const Group& group, const std::string& newName, const mongo::Client& client);

/// The new owner becomes a member, and the former one stays one.
bool changeGroupOwner(const Group& group, const User& newOwner, const mongo::Client& client);

bool addUserToGroup(const User& user, const Group& group, const mongo::Client& client);
bool removeUserFromGroup(const User& user, const Group& group, const mongo::Client& client);

/// Withdraws every project from it, too.
bool removeGroup(const Group& group, const mongo::Client& client);

std::string groupToJson(const Group& group);
std::string groupsToJson(const std::vector<Group>& groups);

} // namespace bv::credentials::MongoGroupFunctions
