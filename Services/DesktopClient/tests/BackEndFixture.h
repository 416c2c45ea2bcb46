#pragma once

#include "BVSystem/Files/ScratchFolder.h"
#include "BVSystem/Processes/ChildProcess.h"

#include <string>

/// A whole back end, started by the real launcher in a private folder and on free ports, for the life of this
/// object. This process trusts its authority and gets the client's certificate for the database. It stands for a
/// client of the same build, so its development root gets the deployment's build information, which the login
/// compares with the hub's.
class BackEndServer {
public:
    /// With a Kerberos realm, the process gets the environment of its user "ada", who holds a ticket.
    explicit BackEndServer(bool withRealm = false);
    ~BackEndServer();

    const std::string& getHubUrl() const { return m_hub; }
    std::string getHubPort() const { return m_hub.substr(m_hub.rfind(':') + 1); }
    const std::string& getDatabaseUrl() const { return m_database; }
    /// Of the database user "admin", who alone writes the databases that all users share.
    const std::string& getAdministratorPassword() const { return m_administratorPassword; }

private:
    bv::ScratchFolder m_folder{"accounts-back-end"};
    bv::ScratchFolder m_developmentRoot{"accounts-client-root"};
    bv::ChildProcess m_process;
    std::string m_hub;
    std::string m_database;
    std::string m_administratorPassword;
};
