#pragma once

#include "BVCommunication/Hosting/PeriodicTask.h"
#include "BVCommunication/MessageType.h"
#include "CredentialService/Login/AccessTokenManager.h"
#include "CredentialService/Login/LoginThrottle.h"
#include "CredentialService/Login/SingleSignOnManager.h"
#include "CredentialService/Service/Request.h"
#include "CredentialService/Service/RequestLock.h"

namespace bv::credentials {

/// The service's one object. It answers one request at a time, but lets others go on while it hashes a password or
/// waits for a login to the database; only "Ping" never waits.
class ServiceBase {
public:
    /// Never destroyed, because the housekeeping runs until the process is gone.
    static ServiceBase& instance();

    /// Sets the database up, or ends the process. The administrator's password is scrambled; without one, the setting
    /// BRAVINE_ADMIN_PASSWORD holds the plain text.
    void initialize(const std::string& serviceURL, const std::string& databaseURL, const std::string& password);

    const char* getServiceURL() const { return m_serviceURL.c_str(); }

    /// Never throws: a failure becomes the reply {"error": 1, "description": ...}. The sender is the address from which
    /// the request came, with its port.
    std::string dispatchAction(std::string_view message, MessageType type, std::string sender);

private:
    struct Action;

    ServiceBase() = default;

    const mongo::Client& client() const { return m_client.value(); }

    // DatabaseSetUp.cpp
    void initializeDatabase();
    void upgradeSchema();
    int32_t getSchemaVersion() const;
    void setSchemaVersion(int32_t version);

    // ActionTable.cpp
    static const Action* findAction(const std::string& name);
    std::string handleAction(const std::string& name, Request request, MessageType type);

    // LoginRequests.cpp
    void checkCredentials(Request& request);
    bool isAdministratorLogin(const std::string& userName, const std::string& password) const;
    /// The account of a login name and password, within the budget of failed logins, which it throws for.
    std::optional<User> checkPassword(const std::string& loginName, const std::string& password,
                                      const std::string& source);
    bool checkAdministratorPassword(const std::string& password, const std::string& source);
    void logInWithPassword(const Request& request, JsonDocument& reply);
    void logInWithAccessToken(const Request& request, JsonDocument& reply);
    void logInWithSingleSignOn(const Request& request, JsonDocument& reply);
    void openSession(const User& user, JsonDocument& reply);
    std::string handleLogIn(const Request& request);
    std::string handleLogInAdmin(const Request& request);
    std::string handleRefreshSignOnToken(const Request& request);
    std::string handleValidateSignOnToken(const Request& request);
    std::string handleRefreshSession(const Request& request);
    std::string handleGenerateAccessToken(const Request& request);

    // ServiceBase.cpp
    std::string handleSetLogFlags(const Request& request);
    std::string handleGetSystemInformation(const Request& request);

    // AccountRequests.cpp
    std::string handleRegister(const Request& request);
    std::string handleGetUserData(const Request& request);
    std::string handleGetAllUsers(const Request& request);
    std::string handleGetAllUserCount(const Request& request);
    std::string handleChangeOwnUsername(const Request& request);
    std::string handleChangeOwnPassword(const Request& request);
    std::string handleChangeUsername(const Request& request);
    std::string handleChangePassword(const Request& request);
    std::string handleDeleteUser(const Request& request);
    /// After a new password: no login, token or cached credential of the account lasts, but the one the request names.
    void endLoginsOf(const User& user, const std::string& keptSession);

    // GroupRequests.cpp
    std::string handleCreateGroup(const Request& request);
    std::string handleGetGroupData(const Request& request);
    std::string handleGetAllUserGroups(const Request& request);
    std::string handleGetAllGroups(const Request& request);
    std::string handleGetAllGroupCount(const Request& request);
    std::string handleChangeGroupName(const Request& request);
    std::string handleChangeGroupOwner(const Request& request);
    std::string handleAddUserToGroup(const Request& request);
    std::string handleRemoveUserFromGroup(const Request& request);
    std::string handleRemoveGroup(const Request& request);

    // ProjectRequests.cpp
    std::string handleGetFilter(const Request& request);
    std::string handleCreateProject(const Request& request);
    std::string handleAuthorizeSession(const Request& request);
    std::string handleCreateProjectLogin(const Request& request);
    std::string handleEndProjectLogin(const Request& request);
    std::string handleProjectOpened(const Request& request);
    std::string handleUpdateAdditionalProjectInfo(const Request& request);
    std::string handleGetProjectData(const Request& request);
    std::string handleGetAllProjectsInfo(const Request& request);
    std::string handleGetAllUserProjects(const Request& request);
    std::string handleGetAllProjects(const Request& request);
    std::string handleGetAllProjectCount(const Request& request);
    std::string handleGetAllGroupProjects(const Request& request);
    std::string handleChangeProjectName(const Request& request);
    std::string handleChangeProjectOwner(const Request& request);
    std::string handleAddGroupToProject(const Request& request);
    std::string handleRemoveGroupFromProject(const Request& request);
    std::string handleRemoveProject(const Request& request);
    std::string handleCollectionExists(const Request& request);

    std::string m_serviceURL;
    std::string m_databaseURL;

    /// Scrambled.
    std::string m_databasePassword;

    std::optional<PeriodicTask> m_sessionHousekeeping;

    /// Guards the members below, and the CredentialCache.
    RequestLock m_requestLock;
    std::optional<mongo::Client> m_client;
    AccessTokenManager m_accessTokens;
    SingleSignOnManager m_singleSignOn;
    LoginThrottle m_throttle;
};

} // namespace bv::credentials
