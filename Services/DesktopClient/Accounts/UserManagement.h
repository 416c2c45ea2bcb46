#pragma once

#include "DesktopClient/Accounts/LoginData.h"

#include <list>
#include <string>

/// The user's account apart from projects: registration and the password check at the credential service, the
/// reachability of that service and of the database, and the user's settings, which lie as text values in a
/// collection of the user's own in the database "UserSettings". The recent projects are one of those settings.
///
/// The settings operations work with the login given at construction; the account operations need only the two
/// addresses, since they come before a login exists.
class UserManagement {
public:
    UserManagement() = default;
    explicit UserManagement(LoginData login);

    void setAuthServerURL(const std::string& url) { m_login.authorizationUrl = url; }
    void setDatabaseURL(const std::string& url) { m_login.databaseUrl = url; }

    /// True only when the credential service says that the account was created.
    bool addUser(const std::string& userName, const std::string& password);
    /// With the database user of this login and the password in the service's scrambled form when accepted; the
    /// out-texts stay as they were otherwise.
    bool checkPassword(const std::string& userName, const std::string& password, bool isEncrypted,
                       std::string& databaseUser, std::string& databasePassword, std::string& encryptedPassword);
    /// True only when the credential service says that the password was changed. It ends the account's logins.
    bool changePassword(const std::string& userName, const std::string& currentPassword,
                        const std::string& newPassword);
    /// Why the credential service refused the last request, in its own words; empty when it took it or gave no reason.
    const std::string& getRefusal() const { return m_refusal; }
    /// True when the service answers at all; a failed transfer ends the process after telling the user.
    bool checkConnectionCredentialService();
    bool checkConnectionDataBase(const std::string& databaseUser, const std::string& databasePassword);
    bool checkConnection();

    /// Empty when the service cannot tell, for instance because the single sign-on token has expired.
    std::string getUserSettingsCollection();
    static void clearSettingsCollectionCache();

    /// Empty when the setting is not stored or cannot be read.
    std::string restoreSetting(const std::string& name);
    /// False when the value was not stored.
    bool storeSetting(const std::string& name, const std::string& value);

    /// Most recent first.
    void getListOfRecentProjects(std::list<std::string>& projects);
    bool storeListOfRecentProjects(const std::list<std::string>& projects);
    bool removeRecentProject(const std::string& projectName);
    bool addRecentProject(const std::string& projectName);

    static constexpr char databaseName[] = "UserSettings";
    static constexpr int maxRecentProjects = 10;

private:
    std::string sendToCredentialService(const std::string& origin, const std::string& request,
                                        const std::string& errorTitle);
    bool ensureDatabaseConnection();
    bool ensureSettingsCollection();

    LoginData m_login;
    std::string m_refusal;
    bool m_databaseConnected = false;
};
