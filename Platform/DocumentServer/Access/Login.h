#pragma once

#include "DocumentServer/Access/AccessControl.h"

namespace bv::docserver {

/// Who a connection is and what it may do. Every question is answered from the current users and roles.
class Login {
public:
    explicit Login(const AccessControl& access) : m_access(access) {}

    /// The two steps of SCRAM. Each takes the client's message and returns the server's, or throws.
    std::string begin(std::string_view clientFirst);
    std::string complete(std::string_view clientFinal);
    /// Forgets a login that has succeeded, as if there had been none.
    void forget();
    bool isInProgress() const { return m_exchange.has_value(); }

    /// Empty until a login has succeeded.
    const std::string& getUserName() const { return m_userName; }
    const std::string& getIdentity() const { return m_identity; }

    /// Whether the connection has a user who still exists, or needs none.
    bool isAdmitted();
    bool isAdministrator();
    bool allows(Action action, const Namespace& target);
    bool holdsRole(const RoleName& role);
    /// Whose share of the server's memory the connection's queries use: the account whose role the user holds, or the
    /// user himself when he holds none (an administrator, a script's project login); empty while nobody is logged in.
    const std::string& getMemoryHolder();

private:
    struct Exchange {
        ScramExchange scram;
        std::string identity;
    };

    void refresh();

    const AccessControl& m_access;
    std::optional<Exchange> m_exchange;
    std::string m_userName;
    std::string m_identity;

    /// The directory from which the members below were worked out.
    std::weak_ptr<const Directory> m_directory;
    bool m_userExists = false;
    RoleNames m_roles;
    Privileges m_privileges;
    std::string m_memoryHolder;
};

} // namespace bv::docserver
