/*
 * Converts users and roles to and from BSON and works out what a set of roles amounts to. A lookup
 * of permissions takes two steps: withInherited() expands the roles, then privilegesOf() adds up
 * what each grants by itself. Built-in roles are recognized by name and need no table entry.
 * Entries are shared between copies of a directory, so changes here replace an entry and leave the
 * old one untouched.
 */
#include "DocumentServer/Access/Directory.h"

#include "DocumentServer/Runtime/Error.h"

#include <algorithm>
#include <set>

namespace bv::docserver {

namespace {

// Only holders of the role get a new entry. The others keep their pointer, by which
// AccessControl's storeChanges() knows that they need no writing.
template <typename Entry>
void revokeFromAll(Directory::Table<Entry>& table, const RoleName& role)
{
    for (auto& [name, entry] : table) {
        if (std::ranges::count(entry->roles, role) == 0)
            continue;
        const auto changed = std::make_shared<Entry>(*entry);
        std::erase(changed->roles, role);
        entry = changed;
    }
}

} // namespace

RoleName RoleName::parse(const Value& value)
{
    if (value.type == Type::String)
        return {std::string(value.asString()), std::string(adminDatabase)};
    const Document document = value.asDocument();
    return {std::string(document.require("role").asString()), std::string(document.require("db").asString())};
}

// Keeps the first of equal names and their order: a, b, a becomes a, b.
RoleNames parseRoleNames(Document list)
{
    RoleNames roles;
    std::set<RoleName> seen;
    for (const Member& element : list)
        if (RoleName role = RoleName::parse(element.value); seen.insert(role).second)
            roles.push_back(std::move(role));
    return roles;
}

void writeRoleNames(Builder& result, std::string_view name, const RoleNames& roles)
{
    result.openArray(name);
    for (const RoleName& role : roles)
        result.open({}).addString("role", role.name).addString("db", role.database).close();
    result.close();
}

Role Role::fromBson(Document document)
{
    return {Privileges::parse(document.require("privileges").asArray()),
            parseRoleNames(document.require("roles").asArray())};
}

std::string Role::toBson() const
{
    Builder result;
    privileges.write(result, "privileges");
    writeRoleNames(result, "roles", roles);
    return result.finish();
}

User User::fromBson(Document document)
{
    const auto bytes = [&](std::string_view name) { return std::string(document[name].asBinary()); };
    return {
        bytes("identity"),
        {bytes("salt"), static_cast<int>(document["iterations"].asInteger()), bytes("storedKey"), bytes("serverKey")},
        parseRoleNames(document["roles"].asArray()),
        bytes("customData")};
}

std::string User::toBson() const
{
    Builder result;
    result.addBinary("identity", identity).addBinary("customData", customData);
    result.addBinary("salt", secret.salt).addInteger("iterations", secret.iterations);
    result.addBinary("storedKey", secret.storedKey).addBinary("serverKey", secret.serverKey);
    writeRoleNames(result, "roles", roles);
    return result.finish();
}

const User* Directory::findUser(std::string_view name) const
{
    const auto entry = users.find(name);
    return entry == users.end() ? nullptr : entry->second.get();
}

// The table is keyed by the bare name, so the database is checked separately: with a role "x"
// stored, "x" of "admin" is found and "x" of "sales" is not.
const Role* Directory::findRole(const RoleName& name) const
{
    const auto entry = roles.find(name.name);
    return entry == roles.end() || name.database != adminDatabase ? nullptr : entry->second.get();
}

void Directory::requireRoles(const RoleNames& names) const
{
    for (const RoleName& name : names)
        if (!name.isBuiltIn() && !findRole(name))
            throw Error(codes::RoleNotFound, "Could not find role: ", name.toString());
}

RoleNames Directory::withInherited(const RoleNames& names) const
{
    RoleNames all = names;
    std::set<RoleName> seen(names.begin(), names.end());
    // The list grows while it is walked, hence the index instead of iterators. If a inherits b and
    // b inherits c, then a becomes a, b and finally a, b, c. `seen` keeps out repeats, so the loop
    // ends even on a cycle.
    for (size_t index = 0; index < all.size(); ++index)
        if (const Role* role = findRole(all[index]))
            for (const RoleName& inherited : role->roles)
                if (seen.insert(inherited).second)
                    all.push_back(inherited);
    return all;
}

Privileges Directory::privilegesOf(const RoleNames& names) const
{
    Privileges privileges;
    for (const RoleName& name : names) {
        // Must come before the isBuiltIn() test, which is also true for a read-only role and would
        // grant it every action. A name that is neither built in nor found adds nothing.
        if (name.isReadOnly())
            privileges.addActions({name.database, ""}, {Action::Find, Action::ListIndexes, Action::ListCollections});
        else if (name.isBuiltIn())
            privileges.addAllActions({name.isRoot() ? "" : name.database, ""});
        else if (const Role* role = findRole(name))
            privileges.add(role->privileges);
    }
    return privileges;
}

void Directory::setRole(const std::string& name, Role role)
{
    requireRoles(role.roles);
    // The table still holds the old state here, so the new parents are expanded instead. If b
    // inherits a, then letting a inherit b expands to b, a; that contains a, and the change is
    // refused.
    if (std::ranges::count(withInherited(role.roles), RoleName{name, std::string(adminDatabase)}) > 0)
        throw Error(codes::InvalidRoleModification, "The role ", name, " would inherit from itself");
    roles[name] = std::make_shared<Role>(std::move(role));
}

void Directory::removeRole(const RoleName& name)
{
    roles.erase(name.name);
    // Takes the role from its holders as well, since requireRoles() would otherwise fail on a list
    // that still names it.
    revokeFromAll(users, name);
    revokeFromAll(roles, name);
}

} // namespace bv::docserver
