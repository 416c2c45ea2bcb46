#pragma once

#include "DocumentServer/Access/Privileges.h"
#include "DocumentServer/Access/Scram.h"

#include <memory>

namespace bv::docserver {

/// The only database that has users and roles of its own.
inline constexpr std::string_view adminDatabase = "admin";

struct RoleName {
    std::string name;
    std::string database;

    /// Reads {"role", "db"}, or a plain name, which means a role of "admin".
    static RoleName parse(const Value& value);

    bool isRoot() const { return name == "root" && database == adminDatabase; }
    bool isReadOnly() const { return name == "read" && !database.empty(); }
    bool isBuiltIn() const { return isRoot() || isReadOnly() || (name == "readWrite" && !database.empty()); }
    std::string toString() const { return name + '@' + database; }
    auto operator<=>(const RoleName&) const = default;
};

using RoleNames = std::vector<RoleName>;

/// Drops repeats.
RoleNames parseRoleNames(Document list);
void writeRoleNames(Builder& result, std::string_view name, const RoleNames& roles);

struct Role {
    Privileges privileges;
    RoleNames roles;

    static Role fromBson(Document document);
    std::string toBson() const;
};

struct User {
    /// Random bytes that tell this user from an earlier one of the same name.
    std::string identity;
    ScramSecret secret;
    RoleNames roles;
    /// A document, or empty.
    std::string customData;

    static User fromBson(Document document);
    std::string toBson() const;
};

/// All users and roles at one moment. Copies share the entries, which are replaced and never changed.
struct Directory {
    template <typename Entry>
    using Table = std::map<std::string, std::shared_ptr<const Entry>, std::less<>>;

    Table<User> users;
    Table<Role> roles;

    const User* findUser(std::string_view name) const;
    /// Null also for a built-in role.
    const Role* findRole(const RoleName& name) const;

    /// Throws unless all the roles exist.
    void requireRoles(const RoleNames& names) const;
    /// The given roles and all that they inherit, however indirectly.
    RoleNames withInherited(const RoleNames& names) const;
    /// What the given roles allow by themselves, without what they inherit.
    Privileges privilegesOf(const RoleNames& names) const;

    /// Adds or replaces a role. Throws when it would inherit from itself or from a role that does not exist.
    void setRole(const std::string& name, Role role);
    /// Also takes it from every user and role that holds it.
    void removeRole(const RoleName& name);
};

} // namespace bv::docserver
