#pragma once

#include "CredentialService/Database/Layout.h"

#include <set>
#include <string>
#include <vector>

namespace bv::credentials {

struct Group;
struct User;

/// A role that every installation has.
struct BaseRole {
    const char* name;

    /// How the report of a failed creation calls it.
    const char* title;
    bson::Array privileges;
    bson::Array roles = {};
};

/// Access rights, as roles of the database "admin". A login's database user holds the role of its account, which
/// inherits those of its projects and groups, and a group's role inherits those of the projects shared with it.
namespace MongoRoleFunctions {

/// Carries the rights that every account has.
inline constexpr char c_userPermissionsRole[] = "user_permissions_role";

/// What that role inherits.
inline constexpr const char* c_commonRoles[] = {"project_catalog_collection_role",
                                                "project_db_list_collections_role",
                                                "groups_collection_role",
                                                "ProjectTemplates_role",
                                                "ProjectsLargeData_role",
                                                "System_db_role",
                                                "UserSettings_db_role",
                                                "Libraries_db_role"};

/// Each comes after those that it inherits.
std::vector<BaseRole> getBaseRoles();

/// An existing role gets the same content as a new one.
void createBaseRole(const BaseRole& role, const mongo::Client& client);

void createEmptyRole(const std::string& role, const mongo::Client& client);
void createProjectRole(const std::string& role, const std::string& collectionName, const mongo::Client& client);

/// A role that does not exist is no error.
void dropRole(const std::string& role, const mongo::Client& client);

/// Makes its own settings collection the one privilege of an account's role.
void grantOwnSettings(const User& user, const mongo::Client& client);

/// All of these can be repeated.
void grantRoleToRole(const std::string& role, const std::string& target, const mongo::Client& client);
void addRoleToUser(const std::string& role, const User& user, const mongo::Client& client);
void addRoleToGroup(const std::string& role, const Group& group, const mongo::Client& client);
void revokeRoleFromUser(const std::string& role, const User& user, const mongo::Client& client);
void removeRoleFromGroup(const std::string& role, const Group& group, const mongo::Client& client);

/// Takes a role that a database user holds itself, also from its open connections.
void revokeRoleFromDatabaseUser(const std::string& role, const std::string& userName, const mongo::Client& client);

/// The roles that the role passes on to whoever holds it, however indirectly; none for a role that does not exist.
std::set<std::string> collectInheritedRoleNames(const std::string& role, const mongo::Client& client);

/// The accounts' roles that some database user holds.
std::set<std::string> collectUserRoleNames(const mongo::Client& client);

/// For upgrades. Both pass over the targets that need no change, and report on the standard output.
void grantRoleToRoles(const std::set<std::string>& targets, const std::string& role, const mongo::Client& client);
void revokeRoleFromRoles(const std::set<std::string>& targets, const std::string& role, const mongo::Client& client);

/// {"role": name, "db": "admin"}
bson::Document roleReference(const std::string& role);

/// Whether an array of such references, which may be missing, names the role.
bool listsRole(const bson::Element& references, const std::string& role);

} // namespace MongoRoleFunctions

} // namespace bv::credentials
