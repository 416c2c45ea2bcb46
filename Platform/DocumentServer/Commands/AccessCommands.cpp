/*
 * Answers the commands that manage users and roles, which exist only in the admin database.
 * Changes run as a callback inside `access.change`, which hands them the directory to edit, so
 * whatever depends on its current state is checked in there. The information commands instead read
 * one shared, constant directory from `getDirectory` and decide name by name what the login may
 * see. Commands that alter a role share `subjectRole` for its name, and creating or editing one
 * also passes `storageCheck`.
 */
#include "DocumentServer/Commands/Command.h"
#include "DocumentServer/Commands/StorageBound.h"

#include <algorithm>

namespace bv::docserver {

namespace {

void requireAdminDatabase(std::string_view database)
{
    if (database != adminDatabase)
        refuse("use of users and roles of the database", database);
}

/// The user or role that the command names.
std::string subjectName(const Request& request)
{
    // The database is checked before the name is read, so each command that gets its subject here
    // is bound to the admin database.
    requireAdminDatabase(request.database);
    const std::string_view name = request.getSubject().asString();
    if (name.empty() || name.find('\0') != std::string_view::npos)
        throw Error(codes::BadValue, "A name cannot be empty or hold a zero byte");
    return std::string(name);
}

RoleNames requestedRoles(const Request& request)
{
    return parseRoleNames(request.body.require("roles").asArray());
}

/// An administrator may, and so may whoever is on this machine while there is nothing yet to protect.
void authorizeUserCreation(const Request& request)
{
    Session& session = request.session;
    // Being on this machine is not enough: once the data folder holds something, a loopback client
    // needs an administrator's login too.
    if (!session.login.isAdministrator() && !(session.isLoopback && session.backend.access.isDataFolderEmpty()))
        request.deny();
}

void createUser(const Request& request, Builder&)
{
    // This first check turns others away before the SCRAM derivation, which is slow by design. The
    // derivation in turn is done before `change`, so that it does not hold up other writers.
    authorizeUserCreation(request);
    const std::string name = subjectName(request);
    const auto user = std::make_shared<User>(User{
        randomBytes(16), ScramSecret::derive(request.body.require("pwd").asString()), requestedRoles(request), {}});
    // The field is optional, but if present it must be a document: `asDocument` throws for other
    // types, null included.
    if (const Value customData = request.body["customData"])
        user->customData = customData.asDocument().getBytes();

    request.session.backend.access.change([&](Directory& directory) {
        // Again, now that no one else can write: two clients must not both become the first administrator.
        authorizeUserCreation(request);
        // The roles are looked up in the directory that is being changed, so none can vanish
        // between this check and the new entry.
        directory.requireRoles(user->roles);
        // `emplace` leaves an existing entry as it is, so a taken name is reported and that user
        // keeps its password and roles.
        if (!directory.users.emplace(name, user).second)
            throw Error(codes::UserExists, "User \"", name, "@admin\" already exists");
    });
}

void dropUser(const Request& request, Builder&)
{
    const std::string name = subjectName(request);
    request.session.backend.access.change([&](Directory& directory) {
        // `erase` returns how many entries went, so 0 means that there was no such user.
        if (directory.users.erase(name) == 0)
            throw Error(codes::UserNotFound, "User '", name, "@admin' not found");
    });
}

/// Takes roles that a user holds directly, also from its open connections, which take what it holds anew at their next
/// command. Roles that it does not hold are passed over, as MongoDB does.
void revokeRolesFromUser(const Request& request, Builder&)
{
    const std::string name = subjectName(request);
    const RoleNames revoked = requestedRoles(request);
    request.session.backend.access.change([&](Directory& directory) {
        const User* found = directory.findUser(name);
        if (!found)
            throw Error(codes::UserNotFound, "Could not find user \"", name, "@admin\"");
        // Entries are shared between copies of the directory and never changed: the user is replaced, and keeps its
        // identity, so that its logins stay logged in with what it has left.
        auto user = std::make_shared<User>(*found);
        // A user with roles a and b from whom b and c are taken keeps a. The names are not looked
        // up in the directory here, unlike in `changeRole`.
        for (const RoleName& role : revoked)
            std::erase(user->roles, role);
        directory.users[name] = std::move(user);
    });
}

/// The names that an information command asks for: 1 for all, a name, {<kind>, "db"}, or an array of those two.
template <typename Table>
std::vector<RoleName> selectNames(const Request& request, std::string_view kind, const Table& table)
{
    requireAdminDatabase(request.database);
    std::vector<RoleName> names;
    // What is not a string must be a document with both fields, so an array within the array is an
    // error.
    const auto add = [&](const Value& value) {
        if (value.type == Type::String)
            names.push_back(RoleName::parse(value));
        else
            names.push_back({std::string(value.asDocument().require(kind).asString()),
                             std::string(value.asDocument().require("db").asString())});
    };

    const Value subject = request.getSubject();
    // Any number asks for the whole table, which only administrators may see. Others have to give
    // names, which the callers then check one by one.
    if (subject.isNumber()) {
        if (!request.session.login.isAdministrator())
            request.deny();
        for (const auto& [name, entry] : table)
            names.push_back({name, std::string(adminDatabase)});
    } else if (subject.type == Type::Array) {
        for (const Member& element : subject.asArray())
            add(element.value);
    } else {
        add(subject);
    }
    // Names stay in the order of the request and are not made unique, so one that is given twice
    // is answered twice.
    return names;
}

void refuseIfSet(const Request& request, std::initializer_list<std::string_view> options)
{
    // An option that is absent, false or 0 passes, so clients that spell out the default are still
    // served.
    for (const std::string_view option : options)
        if (request.body[option].asFlag())
            refuse("option", option);
}

void usersInfo(const Request& request, Builder& reply)
{
    refuseIfSet(request, {"showCredentials", "showPrivileges"});
    Login& login = request.session.login;
    // Holding this pointer keeps one state of the directory for the whole reply, even if another
    // client changes users meanwhile.
    const std::shared_ptr<const Directory> directory = request.session.backend.access.getDirectory();

    reply.openArray("users");
    for (const auto& [name, database] : selectNames(request, "user", directory->users)) {
        // The right is checked before the lookup, so a user who asks about another name is denied
        // whether or not that name exists.
        if (name != login.getUserName() && !login.isAdministrator())
            request.deny();
        const User* user = directory->findUser(name);
        // Unknown users and other databases are left out without an error, so the reply may be an
        // empty array.
        if (!user || database != adminDatabase)
            continue;
        reply.open({}).addString("_id", database + '.' + name).addString("user", name).addString("db", database);
        if (!user->customData.empty())
            reply.add("customData", Document(user->customData).asValue());
        writeRoleNames(reply, "roles", user->roles);
        reply.close();
    }
    reply.close();
}

/// Holds a change of roles that gives an account collections to the bound of what one account stores.
AccessControl::OwnersCheck storageCheck(const Request& request)
{
    // The request is captured by reference, so the check must not outlive the command. Both
    // callers pass it straight to `change`.
    return [&request](Sqlite& connection, const StorageOwners& before, const StorageOwners& after) {
        StorageBound::checkHandOver(request, connection, before, after);
    };
}

RoleName subjectRole(const Request& request)
{
    // `createRole`, `changeRole` and `dropRole` all get their name here, which keeps built-in
    // roles out of every change.
    RoleName name{subjectName(request), std::string(adminDatabase)};
    if (name.isBuiltIn())
        throw Error(codes::InvalidRoleModification, "The built-in role ", name.toString(), " cannot be changed");
    return name;
}

void createRole(const Request& request, Builder&)
{
    const RoleName name = subjectRole(request);
    request.session.backend.access.change(
        [&](Directory& directory) {
            // `setRole` is also what replaces a role in `changeRole`, so a name in use must be
            // refused before it is called.
            if (directory.findRole(name))
                throw Error(codes::RoleExists, "Role \"", name.toString(), "\" already exists");
            directory.setRole(name.name, Role::fromBson(request.body));
        },
        storageCheck(request));
}

// Runs an edit on a copy of the role and then puts the copy in its place. The updating, granting
// and revoking commands differ only in the edit that they pass.
void changeRole(const Request& request, const std::function<void(Role&)>& edit)
{
    const RoleName name = subjectRole(request);
    request.session.backend.access.change(
        [&](Directory& directory) {
            // This must come first, since the result of `findRole` is dereferenced below without a
            // test.
            directory.requireRoles({name});
            // Roles that are to be revoked have to exist as well, as this check does not know what
            // the edit does with them.
            if (request.body["roles"])
                directory.requireRoles(requestedRoles(request));
            Role role = *directory.findRole(name);
            edit(role);
            directory.setRole(name.name, std::move(role));
        },
        storageCheck(request));
}

void updateRole(const Request& request, Builder&)
{
    if (!request.body["privileges"] && !request.body["roles"])
        throw Error(codes::BadValue, "Must specify at least one field to update in updateRole");
    // A given field replaces the old list as a whole and an absent one stays: with only "roles" in
    // the request, the privileges are kept.
    changeRole(request, [&](Role& role) {
        if (const Value privileges = request.body["privileges"])
            role.privileges = Privileges::parse(privileges.asArray());
        if (request.body["roles"])
            role.roles = requestedRoles(request);
    });
}

void grantRolesToRole(const Request& request, Builder&)
{
    changeRole(request, [&](Role& role) {
        for (const RoleName& granted : requestedRoles(request))
            if (std::ranges::count(role.roles, granted) == 0)
                role.roles.push_back(granted);
    });
}

void revokeRolesFromRole(const Request& request, Builder&)
{
    changeRole(request, [&](Role& role) {
        for (const RoleName& revoked : requestedRoles(request))
            std::erase(role.roles, revoked);
    });
}

void dropRole(const Request& request, Builder&)
{
    const RoleName name = subjectRole(request);
    request.session.backend.access.change([&](Directory& directory) {
        directory.requireRoles({name});
        directory.removeRole(name);
    });
}

void rolesInfo(const Request& request, Builder& reply)
{
    refuseIfSet(request, {"showBuiltinRoles"});
    Login& login = request.session.login;
    const std::shared_ptr<const Directory> directory = request.session.backend.access.getDirectory();

    reply.openArray("roles");
    for (const RoleName& name : selectNames(request, "role", directory->roles)) {
        // Ordinary users may ask only about roles that they hold.
        if (!login.isAdministrator() && !login.holdsRole(name))
            request.deny();
        const Role* role = directory->findRole(name);
        if (!role && !name.isBuiltIn())
            continue;

        // A built-in role may have no entry in the directory. It is still described, with no
        // direct roles.
        const RoleNames direct = role ? role->roles : RoleNames();
        reply.open({}).addString("_id", name.database + '.' + name.name);
        reply.addString("role", name.name).addString("db", name.database).addBool("isBuiltin", name.isBuiltIn());
        writeRoleNames(reply, "roles", direct);
        writeRoleNames(reply, "inheritedRoles", directory->withInherited(direct));
        if (request.body["showPrivileges"].asFlag()) {
            directory->privilegesOf({name}).write(reply, "privileges");
            // The search starts from the role itself, whereas for "inheritedRoles" above it starts
            // from the roles that it directly holds.
            directory->privilegesOf(directory->withInherited({name})).write(reply, "inheritedPrivileges");
        }
        reply.close();
    }
    reply.close();
}

// `createUser` is open to anyone because the first administrator is made before any login can
// exist; `authorizeUserCreation` decides instead. The options that `refuseIfSet` rejects are
// listed too, since they may be sent as false.
constexpr Command accessCommandTable[] = {
    {"createUser", createUser, Audience::Anyone, "pwd roles customData"},
    {"dropUser", dropUser, Audience::Administrators, ""},
    {"revokeRolesFromUser", revokeRolesFromUser, Audience::Administrators, "roles"},
    {"usersInfo", usersInfo, Audience::Users, "showCredentials showPrivileges"},
    {"createRole", createRole, Audience::Administrators, "privileges roles"},
    {"updateRole", updateRole, Audience::Administrators, "privileges roles"},
    {"dropRole", dropRole, Audience::Administrators, ""},
    {"grantRolesToRole", grantRolesToRole, Audience::Administrators, "roles"},
    {"revokeRolesFromRole", revokeRolesFromRole, Audience::Administrators, "roles"},
    {"rolesInfo", rolesInfo, Audience::Users, "showPrivileges showBuiltinRoles"},
};

} // namespace

std::span<const Command> accessCommands()
{
    return accessCommandTable;
}

} // namespace bv::docserver
