/*
 * Runs one connection's SCRAM login and answers what its user may do. `begin` and `complete` drive
 * the exchange and leave behind a name and an identity. `refresh` turns these into roles,
 * privileges and memory holder, and each question about rights calls it first, so a changed user
 * or role counts from the next question on.
 */
#include "DocumentServer/Access/Login.h"

#include "DocumentServer/Access/StorageOwners.h"

#include <algorithm>
#include <utility>

namespace bv::docserver {

std::string Login::begin(std::string_view clientFirst)
{
    // Dropped first, so that a message on which the constructor throws leaves no older challenge
    // open.
    m_exchange.reset();
    ScramExchange scram(clientFirst);
    const std::shared_ptr<const Directory> directory = m_access.getDirectory();
    const User* user = directory->findUser(scram.getUserName());
    // An unknown name goes on with a null secret, so its refusal comes only in `complete`.
    std::string challenge = scram.challenge(user ? &user->secret : nullptr, toBase64(randomBytes(24)));
    m_exchange = {std::move(scram), user ? user->identity : ""};
    return challenge;
}

std::string Login::complete(std::string_view clientFinal)
{
    // A challenge is good for one attempt.
    const Exchange exchange = std::exchange(m_exchange, std::nullopt).value();
    // Throws on a wrong proof before the members below change.
    std::string signature = exchange.scram.verify(clientFinal);
    m_userName = exchange.scram.getUserName();
    m_identity = exchange.identity;
    // The directory may be the same as before, and `refresh` would then keep the previous user's
    // rights.
    m_directory.reset();
    return signature;
}

void Login::forget()
{
    m_exchange.reset();
    m_userName.clear();
    m_identity.clear();
    m_directory.reset();
}

bool Login::isAdmitted()
{
    refresh();
    return !m_access.isEnforced() || m_userExists;
}

bool Login::isAdministrator()
{
    refresh();
    return !m_access.isEnforced() || std::ranges::any_of(m_roles, &RoleName::isRoot);
}

bool Login::allows(Action action, const Namespace& target)
{
    refresh();
    return !m_access.isEnforced() || m_privileges.allows(action, target);
}

bool Login::holdsRole(const RoleName& role)
{
    refresh();
    return std::ranges::count(m_roles, role) > 0;
}

const std::string& Login::getMemoryHolder()
{
    refresh();
    return m_memoryHolder;
}

namespace {

/// The account whose role the user holds directly, as each login's user holds his account's; or the user himself.
std::string findMemoryHolder(const Directory& directory, const User& user)
{
    const RoleName marker{std::string(accountMarkerRole), std::string(adminDatabase)};
    for (const RoleName& name : user.roles)
        if (const Role* role = directory.findRole(name); role && std::ranges::count(role->roles, marker) > 0)
            return "account " + name.name;
    return "user " + user.identity;
}

} // namespace

void Login::refresh()
{
    const std::shared_ptr<const Directory> directory = m_access.getDirectory();
    // Once the old directory is gone this locks to null, so a new one at the same address is not
    // mistaken for it.
    if (directory == m_directory.lock())
        return;
    const User* user = directory->findUser(m_userName);
    // A user of the same name but with another identity counts as gone.
    m_userExists = user && user->identity == m_identity;
    m_roles = m_userExists ? directory->withInherited(user->roles) : RoleNames();
    m_privileges = directory->privilegesOf(m_roles);
    m_memoryHolder = m_userExists ? findMemoryHolder(*directory, *user) : "";
    // Set last, so that an exception above makes the next question start over.
    m_directory = directory;
}

} // namespace bv::docserver
