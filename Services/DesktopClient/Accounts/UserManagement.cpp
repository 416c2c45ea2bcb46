/*
 * Handles the user's account and settings by sending JSON requests to the credential service and
 * by reading and writing documents in a database. Account requests go through one helper that also
 * remembers the reason of a refusal. Settings requests first make sure of three things in turn:
 * the name of the user's collection, a database connection, and the collection itself. The name is
 * cached for the whole process behind a mutex, while the connection flag belongs to the single
 * object. The recent projects are one JSON text among the settings, so each change reads the list,
 * edits it and writes it back whole.
 */
#include "DesktopClient/Accounts/UserManagement.h"

#include "BVCommunication/Actions/Credentials.h"
#include "BVCommunication/Actions/Login.h"
#include "BVCommunication/Sending/Send.h"
#include "BVCore/Json/JsonGetters.h"
#include "BVCore/Logging/Log.h"
#include "BVDataStorage/Bson/Builder.h"
#include "BVDataStorage/Bson/Document.h"
#include "BVDataStorage/Connection/ConnectionAPI.h"
#include "BVDataStorage/Mongo/Collection.h"
#include "DesktopClient/Accounts/CredentialClient.h"
#include "DesktopClient/Accounts/SignOn.h"

#include <mutex>

namespace credentialKeys = bv::keys::credentials;
namespace loginKeys = bv::keys::login;

namespace {

/// One per process: every settings operation of the logged-in user uses the same collection.
std::mutex settingsCollectionMutex;
// Empty means not known yet. The cache does not record whose collection it names, so it has to be
// cleared with clearSettingsCollectionCache() before another user's settings are used; otherwise
// they would go to the earlier user's collection.
std::string settingsCollectionName;

// The value of "SettingName" under which the list is stored; a different text here would leave
// lists already stored unfound.
constexpr char recentProjectsSetting[] = "RecentProjects";

} // namespace

UserManagement::UserManagement(LoginData login) : m_login(std::move(login))
{}

std::string UserManagement::sendToCredentialService(const std::string& origin, const std::string& request,
                                                    const std::string& errorTitle)
{
    std::string reply;
    if (!bv::msg::send({}, m_login.authorizationUrl, bv::MessageType::ExecuteOneWayTls, request, reply,
                       bv::msg::DefaultTimeout, bv::msg::LogRequest))
        CredentialClient(m_login).fail(origin, "Failed to send request to authorization service", errorTitle,
                                       CredentialClient::networkErrorText(),
                                       CredentialClient::networkErrorDetail(m_login.authorizationUrl));
    // Replaced with each request sent through here, the ping included, so getRefusal() has to be
    // read before the next one.
    m_refusal = readRefusal(reply);
    return reply;
}

bool UserManagement::addUser(const std::string& userName, const std::string& password)
{
    bv::JsonDocument request;
    request.add("action", std::string(bv::actions::credentials::Register))
        .add(loginKeys::Username, userName)
        .add(loginKeys::Password, password);
    const std::string reply =
        sendToCredentialService("UserManagement::addUser", request.toJson(), CredentialClient::networkErrorTitle());

    // A refusal has "error"; a reply of "successful": false is no account either.
    bv::JsonDocument document;
    // A reply that is no JSON object counts as a failure too, since it confirms nothing.
    if (!document.fromJson(reply) || !document.IsObject() || bv::json::exists(document, credentialKeys::Error))
        return false;
    return isReplySuccessful(reply);
}

bool UserManagement::checkPassword(const std::string& userName, const std::string& password, bool isEncrypted,
                                   std::string& databaseUser, std::string& databasePassword,
                                   std::string& encryptedPassword)
{
    bv::JsonDocument request;
    request.add("action", std::string(bv::actions::credentials::Login))
        .add(loginKeys::Username, userName)
        .add(loginKeys::Password, password)
        .add(loginKeys::EncryptedPassword, isEncrypted);
    const std::string reply = sendToCredentialService("UserManagement::checkPassword", request.toJson(),
                                                      CredentialClient::networkErrorTitle());
    // Leaves before any out-parameter is written, so the caller's texts are overwritten only after
    // a successful reply.
    if (!isReplySuccessful(reply))
        return false;

    bv::JsonDocument document;
    document.fromJson(reply);
    const bv::ConstJsonObject members = document.getConstObject();
    databaseUser = bv::json::getString(members, loginKeys::DatabaseUsername);
    databasePassword = bv::json::getString(members, loginKeys::DatabasePassword);
    // The same key has two meanings: in the request it carries the password as the caller gave it,
    // in the reply the form that is handed back as encryptedPassword.
    encryptedPassword = bv::json::getString(members, loginKeys::Password);
    return true;
}

bool UserManagement::changePassword(const std::string& userName, const std::string& currentPassword,
                                    const std::string& newPassword)
{
    // The current password is the proof: a login's database user may not change it.
    bv::JsonDocument request;
    request.add("action", std::string(bv::actions::credentials::ChangeOwnPassword))
        .add(loginKeys::LoggedInUsername, userName)
        .add(loginKeys::LoggedInUserPassword, currentPassword)
        .add(loginKeys::Password, newPassword);
    // A false result covers a refusal as well as an unusable reply; m_refusal, set while sending,
    // tells them apart when the service gave a reason.
    return isReplySuccessful(sendToCredentialService("UserManagement::changePassword", request.toJson(),
                                                     CredentialClient::networkErrorTitle()));
}

bool UserManagement::checkConnectionCredentialService()
{
    bv::JsonDocument request;
    request.add("action", std::string("Ping"));
    // The reply's content is ignored: even a refusal proves that the service can be reached.
    sendToCredentialService("UserManagement::checkConnectionCredentialService", request.toJson(), "Network error");
    return true;
}

bool UserManagement::checkConnectionDataBase(const std::string& databaseUser, const std::string& databasePassword)
{
    try {
        // Once ensureDatabaseConnection() has connected this object, the given credentials are not
        // tried, and the result says only whether the server is running.
        if (!m_databaseConnected)
            DataStorageAPI::ConnectionAPI::establishConnection(m_login.databaseUrl, databaseUser, databasePassword);
    } catch (const std::exception& error) {
        BV_LOG_ERROR("Error connecting to database: " << error.what());
        return false;
    }
    return DataStorageAPI::ConnectionAPI::getInstance().checkServerIsRunning();
}

bool UserManagement::checkConnection()
{
    // The service comes first; the database is asked with the session's credentials only after
    // that check has returned true.
    return checkConnectionCredentialService() && checkConnectionDataBase(m_login.sessionUser, m_login.sessionPassword);
}

std::string UserManagement::getUserSettingsCollection()
{
    // The soft form of the token check: without a valid token there is simply no collection.
    if (!bv::Authentication::ensureValidToken(m_login)) {
        BV_LOG_ERROR("Failed to validate/refresh sso token");
        return {};
    }
    bv::JsonDocument request;
    request.add("action", std::string(bv::actions::credentials::GetUserData))
        .add(loginKeys::Username, m_login.userName);
    const std::string reply = CredentialClient(m_login).send("UserManagement::getUserSettingsCollection",
                                                             std::move(request), CredentialClient::Proof::Unchecked);
    bv::JsonDocument document;
    // An unreadable reply gives the same empty name as an invalid token, which
    // ensureSettingsCollection() takes as "no collection".
    if (!document.fromJson(reply) || !document.IsObject())
        return {};
    return bv::json::getString(document.getConstObject(), credentialKeys::SettingsCollectionName, std::string());
}

void UserManagement::clearSettingsCollectionCache()
{
    std::lock_guard lock(settingsCollectionMutex);
    settingsCollectionName.clear();
}

bool UserManagement::ensureDatabaseConnection()
{
    if (m_databaseConnected)
        return true;
    try {
        DataStorageAPI::ConnectionAPI::establishConnection(m_login.databaseUrl, m_login.sessionUser,
                                                           m_login.sessionPassword);
        // Reached only when establishConnection did not throw. After a failure the flag stays
        // false, so the next settings operation tries again.
        m_databaseConnected = true;
    } catch (const std::exception&) {
    }
    return m_databaseConnected;
}

// Precondition of restoreSetting() and storeSetting(): after true, the cached name is filled, the
// connection stands and the collection exists.
bool UserManagement::ensureSettingsCollection()
{
    std::string name;
    {
        // The name is copied and the lock released at once, so that the request to the credential
        // service below does not block other threads. Two threads may therefore both ask for the
        // name; the later one simply stores its answer over the first.
        std::lock_guard lock(settingsCollectionMutex);
        name = settingsCollectionName;
    }
    if (name.empty()) {
        name = getUserSettingsCollection();
        // An empty name is not cached, so a passing failure, such as an expired token, does not
        // last: the next call asks again.
        if (name.empty())
            return false;
        std::lock_guard lock(settingsCollectionMutex);
        settingsCollectionName = name;
    }
    if (!ensureDatabaseConnection())
        return false;
    try {
        const auto& connection = DataStorageAPI::ConnectionAPI::getInstance();
        if (connection.checkCollectionExists(databaseName, name))
            return true;
        connection.createCollection(databaseName, name);
        // Success is judged by looking again, not by createCollection having returned.
        return connection.checkCollectionExists(databaseName, name);
    } catch (const std::exception&) {
        return false;
    }
}

std::string UserManagement::restoreSetting(const std::string& name)
{
    if (!ensureSettingsCollection())
        return {};
    try {
        const auto stored = DataStorageAPI::ConnectionAPI::getInstance()
                                .getCollection(databaseName, settingsCollectionName)
                                .findOne(bv::bson::document("SettingName", name));
        // A setting never stored gives an empty text, just like one stored as empty; callers
        // cannot tell the two apart.
        if (!stored)
            return {};
        const bv::bson::Element data = (*stored)["Data"];
        // A value of another type than text is treated as not stored instead of being converted.
        return data.is(bv::bson::Type::String) ? data.getString() : std::string();
    } catch (const std::exception& error) {
        BV_LOG_ERROR(error.what());
        return {};
    }
}

bool UserManagement::storeSetting(const std::string& name, const std::string& value)
{
    if (!ensureSettingsCollection())
        return false;
    try {
        const bv::mongo::Collection settings =
            DataStorageAPI::ConnectionAPI::getInstance().getCollection(databaseName, settingsCollectionName);
        const bv::bson::Document filter = bv::bson::document("SettingName", name);
        // The first store of a name inserts a document with "SettingName" and "Data"; later ones
        // replace only "Data". Should several documents have the name, updateMany changes them
        // all, so restoreSetting() reads the new value whichever one it finds.
        if (settings.findOne(filter))
            settings.updateMany(filter, bv::bson::document("$set", bv::bson::document("Data", value)));
        else
            settings.insertOne(bv::bson::document("SettingName", name, "Data", value));
        return true;
    } catch (const std::exception& error) {
        BV_LOG_ERROR("The setting \"" << name << "\" was not stored: " << error.what());
        return false;
    }
}

void UserManagement::getListOfRecentProjects(std::list<std::string>& projects)
{
    // Emptied first, so that no early return leaves the caller's old entries in the list.
    projects.clear();
    const std::string stored = restoreSetting(recentProjectsSetting);
    if (stored.empty())
        return;
    try {
        bv::JsonDocument document;
        // Thrown to share the handler below with errors from reading the names: both are logged
        // and give an empty list.
        if (!document.fromJson(stored) || !document.IsObject())
            throw std::runtime_error("The recent projects are no JSON object");
        projects = bv::json::getStringList(document.getConstObject(), "Names");
    } catch (const std::exception& error) {
        BV_LOG_ERROR(error.what());
        projects.clear();
    }
}

bool UserManagement::storeListOfRecentProjects(const std::list<std::string>& projects)
{
    bv::JsonDocument document;
    // The names "B" and "A" become {"Names":["B","A"]}; the array keeps the order, which is what
    // marks the most recent project.
    document.add("Names", projects);
    return storeSetting(recentProjectsSetting, document.toJson());
}

bool UserManagement::removeRecentProject(const std::string& projectName)
{
    std::list<std::string> projects;
    getListOfRecentProjects(projects);
    // Does nothing for a name that is not in the list; the list is then stored unchanged.
    projects.remove(projectName);
    return storeListOfRecentProjects(projects);
}

bool UserManagement::addRecentProject(const std::string& projectName)
{
    std::list<std::string> projects;
    getListOfRecentProjects(projects);
    // The project is already the most recent, so the order would not change and the write is
    // spared.
    if (!projects.empty() && projects.front() == projectName)
        return true;
    // Taking the name out before putting it in front keeps it unique: adding "C" to A, B, C gives
    // C, A, B.
    projects.remove(projectName);
    projects.push_front(projectName);
    // With ten names stored, an eleventh pushes out the last, which is the oldest. The loop also
    // shortens a stored list that is longer than the limit.
    while (projects.size() > static_cast<size_t>(maxRecentProjects))
        projects.pop_back();
    return storeListOfRecentProjects(projects);
}
