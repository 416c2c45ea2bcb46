/*
 * Defines the service's database roles and changes who holds them, through commands on the
 * administration database. Rights reach a person in steps: a project's role carries the privileges
 * on its collections and is granted to the role of an account or a group, not to the database
 * user. Base roles are written with createBaseRole(), which can be repeated; other roles are
 * created, filled by grants and dropped one at a time. The functions for many targets first look
 * up each role and change only those that need it. Except where a function handles it, an error of
 * the database reaches the caller.
 */
#include "CredentialService/Database/MongoRoleFunctions.h"

#include "BVDataStorage/Mongo/Exception.h"
#include "CredentialService/Catalogue/Group.h"

#include <algorithm>
#include <iostream>

namespace bv::credentials::MongoRoleFunctions {

namespace {

using Actions = std::vector<std::string_view>;

const Actions readActions = {"find"};
/// Names only: a collection's indexes are listed by those who may read it, which a right on every collection of the
/// database would give to every account.
const Actions listActions = {"listCollections"};
// Lacks "listIndexes" and "listCollections", which the list for whole databases and project
// collections has.
const Actions collectionActions = {"find", "insert", "update", "remove", "createIndex", "dropIndex"};
const Actions databaseActions = {"find",        "insert",          "update",      "remove",
                                 "listIndexes", "listCollections", "createIndex", "dropIndex"};
const Actions readOnlyDatabaseActions = {"find", "listIndexes", "listCollections"};

/// Stands for every collection of a database.
constexpr char allCollections[] = "";

// The resource names database and collection together, so equal collection names in two databases
// stay apart.
bson::Document privilege(std::string_view database, std::string_view collection, const Actions& actions)
{
    return bson::document("resource", bson::document("db", database, "collection", collection), "actions", actions);
}

BaseRole collectionRole(const char* name, const char* title, CollectionName resource, const Actions& actions)
{
    return {name, title, bson::array(privilege(resource.database, resource.collection, actions))};
}

// Shows which collections exist, but lets nobody read a document in them.
BaseRole listingRole(const char* name, const char* title, const char* database)
{
    return collectionRole(name, title, {database, allCollections}, listActions);
}

/// For the databases that every user loads and only the services that own them write: the shelf its library, the
/// administrator the templates and the sites. A user's own large documents lie in the buckets of his projects.
BaseRole readOnlyDatabaseRole(const char* name, const char* title, const char* database)
{
    // Besides its own privileges, the role inherits MongoDB's built-in "read" role. That one
    // belongs to the database it opens, so the reference names this database and not the
    // administration one.
    return {name, title, bson::array(privilege(database, allCollections, readOnlyDatabaseActions)),
            bson::array(bson::document("role", "read", "db", database))};
}

// MongoDB requires the list of inherited roles even when it is empty. A role that exists already
// is an error here, unlike in createBaseRole().
void createRole(const std::string& role, bson::ArrayView privileges, const mongo::Client& client)
{
    runAdminCommand(bson::document("createRole", role, "privileges", privileges, "roles", bson::array()), client);
}

// Mind the order: the first role is taken out of the second, while the command names the second
// first.
void revokeRoleFromRole(const std::string& role, const std::string& target, const mongo::Client& client)
{
    runAdminCommand(bson::document("revokeRolesFromRole", target, "roles", bson::array(roleReference(role))), client);
}

// An unknown role gives an empty list, not an error. The reply has "roles", those granted
// directly, and "inheritedRoles", which also has those reached through other roles; callers choose
// between them.
std::optional<bson::Document> findRole(const std::string& role, const mongo::Client& client)
{
    const bson::Document reply = runAdminCommand(
        bson::document("rolesInfo", roleReference(role), "showPrivileges", false, "showBuiltinRoles", false), client);
    const bson::ArrayView found = reply["roles"].getArray();
    return found.isEmpty() ? std::nullopt : std::optional(found[0].get<bson::Document>());
}

} // namespace

std::vector<BaseRole> getBaseRoles()
{
    // MongoDB refuses a role that inherits an unknown one, so the roles named here must exist
    // before the user permissions role is created. Plain names refer to the database that the
    // command runs on.
    bson::ArrayBuilder commonRoles;
    for (const char* role : c_commonRoles)
        commonRoles.append(role);

    // The catalogues decide who owns what, so only the service writes them. Each account's role opens its own settings.
    return {
        collectionRole("project_catalog_collection_role", "initial project", c_projects, readActions),
        listingRole("project_db_list_collections_role", "initial project list", c_projectsDatabase),
        collectionRole("groups_collection_role", "initial group", c_groups, readActions),
        readOnlyDatabaseRole("ProjectTemplates_role", "initial project templates", "ProjectTemplates"),
        readOnlyDatabaseRole("ProjectsLargeData_role", "initial projects large data",
                             DataStorageAPI::c_largeDataDatabase),
        readOnlyDatabaseRole("System_db_role", "initial system db", "System"),
        listingRole("UserSettings_db_role", "initial settings db", c_settingsDatabase),
        readOnlyDatabaseRole("Libraries_db_role", "initial libraries db", "Libraries"),
        {c_userPermissionsRole, "user permissions db", {}, commonRoles.extract()},
        collectionRole("user_catalog_collection_role", "initial user db", c_users, collectionActions),
        listingRole("user_db_list_collections_role", "initial user list", c_userDatabase),
    };
}

// Creates the role or, when it exists, replaces its privileges and inherited roles with those
// given. Rights that are no longer listed are thereby withdrawn from an existing role.
void createBaseRole(const BaseRole& role, const mongo::Client& client)
{
    const auto run = [&](const char* command) {
        runAdminCommand(bson::document(command, role.name, "privileges", role.privileges, "roles", role.roles), client);
    };
    try {
        run("createRole");
    } catch (const mongo::Exception& error) {
        // Only "exists already" leads to the update. Other errors, such as a missing inherited
        // role, go to the caller.
        if (error.getCode() != mongo::RoleExists)
            throw;
        run("updateRole");
    }
}

// The role exists but opens nothing until privileges or other roles are added to it.
void createEmptyRole(const std::string& role, const mongo::Client& client)
{
    createRole(role, {}, client);
}

// Gives one privilege for each suffix: the collection name "p1" opens "p1", "p1.files",
// "p1.chunks" and so on. The collections need not exist yet. A suffix added to the list later does
// not reach roles already created.
void createProjectRole(const std::string& role, const std::string& collectionName, const mongo::Client& client)
{
    bson::ArrayBuilder privileges;
    for (const char* suffix : c_projectCollectionSuffixes)
        privileges.append(privilege(c_projectsDatabase, collectionName + suffix, databaseActions));
    createRole(role, privileges.getView(), client);
}

// A role that is already gone counts as dropped, so an interrupted removal can be repeated.
// MongoDB also takes the dropped role away from the users and roles that held it.
void dropRole(const std::string& role, const mongo::Client& client)
{
    try {
        runAdminCommand(bson::document("dropRole", role), client);
    } catch (const mongo::Exception& error) {
        if (error.getCode() != mongo::RoleNotFound)
            throw;
    }
}

// The role must exist. "updateRole" replaces the whole list of privileges, so others held directly
// are lost, while inherited roles stay because the command does not mention them.
void grantOwnSettings(const User& user, const mongo::Client& client)
{
    Actions actions = databaseActions;
    // Lets the account create its settings collection itself, which the common list does not
    // allow.
    actions.push_back("createCollection");
    const bson::Array privileges = bson::array(privilege(c_settingsDatabase, user.settingsCollectionName, actions));
    runAdminCommand(bson::document("updateRole", user.roleName, "privileges", privileges), client);
}

// Adds to the roles that the target has and leaves its privileges alone. Both roles must exist.
void grantRoleToRole(const std::string& role, const std::string& target, const mongo::Client& client)
{
    runAdminCommand(bson::document("grantRolesToRole", target, "roles", bson::array(roleReference(role))), client);
}

// The grant goes to the account's own role, so it works for whoever holds that role.
void addRoleToUser(const std::string& role, const User& user, const mongo::Client& client)
{
    grantRoleToRole(role, user.roleName, client);
}

// Roles that inherit the group's role gain this one through it, without a grant of their own.
void addRoleToGroup(const std::string& role, const Group& group, const mongo::Client& client)
{
    grantRoleToRole(role, group.roleName, client);
}

void revokeRoleFromUser(const std::string& role, const User& user, const mongo::Client& client)
{
    revokeRoleFromRole(role, user.roleName, client);
}

void removeRoleFromGroup(const std::string& role, const Group& group, const mongo::Client& client)
{
    revokeRoleFromRole(role, group.roleName, client);
}

// Takes the role from the database user itself. What the user has through the account's role
// stays; revokeRoleFromUser() is for that.
void revokeRoleFromDatabaseUser(const std::string& role, const std::string& userName, const mongo::Client& client)
{
    runAdminCommand(bson::document("revokeRolesFromUser", userName, "roles", bson::array(roleReference(role))), client);
}

// Includes roles reached through other roles. An unknown role gives an empty set, the same as one
// that inherits nothing.
std::set<std::string> collectInheritedRoleNames(const std::string& role, const mongo::Client& client)
{
    std::set<std::string> names;
    if (const std::optional<bson::Document> found = findRole(role, client);
        found && (*found)["inheritedRoles"].is(bson::Type::Array))
        for (const bson::Element& reference : (*found)["inheritedRoles"].getArray())
            names.emplace(reference["role"].getStringView());
    return names;
}

// Lists the roles held directly by the users of the administration database, each name once
// however many users share it.
std::set<std::string> collectUserRoleNames(const mongo::Client& client)
{
    constexpr std::string_view prefix = "user-";
    const bson::Document reply = runAdminCommand(bson::document("usersInfo", 1), client);

    std::set<std::string> names;
    for (const bson::Element& user : reply["users"].getArray()) {
        for (const bson::Element& reference : user["roles"].getArray()) {
            const std::string_view name = reference["role"].getStringView();
            // Something must follow the prefix: "user-7_role" is taken, "user-" and "admin" are
            // not.
            if (name.starts_with(prefix) && name != prefix)
                names.emplace(name);
        }
    }
    return names;
}

// Each grant is a command of its own, so after a failure the earlier ones stay. A repeated run
// skips them.
void grantRoleToRoles(const std::set<std::string>& targets, const std::string& role, const mongo::Client& client)
{
    for (const std::string& target : targets) {
        const std::optional<bson::Document> found = findRole(target, client);
        if (!found) {
            // Looks at inherited roles, so a target that already reaches the role through another
            // one gets no direct grant.
            std::cout << "Role '" << target << "' not found - skipping" << std::endl;
        } else if (listsRole((*found)["inheritedRoles"], role)) {
            std::cout << "Role '" << role << "' already assigned to role '" << target << "' - skipping" << std::endl;
        } else {
            grantRoleToRole(role, target, client);
            std::cout << "Role '" << role << "' granted to role: " << target << std::endl;
        }
    }
}

void revokeRoleFromRoles(const std::set<std::string>& targets, const std::string& role, const mongo::Client& client)
{
    for (const std::string& target : targets) {
        const std::optional<bson::Document> found = findRole(target, client);
        // Looks at direct grants only, since no others can be revoked from the target. A role that
        // it reaches through another one therefore stays in effect.
        if (found && listsRole((*found)["roles"], role)) {
            revokeRoleFromRole(role, target, client);
            std::cout << "Role '" << role << "' revoked from role: " << target << std::endl;
        }
    }
}

// Names the database as well, because the roles made here live in the administration database.
bson::Document roleReference(const std::string& role)
{
    return bson::document("role", role, "db", c_adminDatabase);
}

// A missing list, or one that is not an array, holds no role. Only names are compared, so a role
// of the same name in another database counts as well.
bool listsRole(const bson::Element& references, const std::string& role)
{
    return references.is(bson::Type::Array) &&
           std::ranges::any_of(references.getArray(), [&](const bson::Element& reference) {
               return reference["role"].getStringView() == role;
           });
}

} // namespace bv::credentials::MongoRoleFunctions
