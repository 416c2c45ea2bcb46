#include "BVDataStorage/Connection/ConnectionAPI.h"
#include "BVDataStorage/Mongo/Exception.h"
#include "CredentialService/Accounts/CredentialCache.h"
#include "CredentialService/Accounts/MongoUserFunctions.h"
#include "CredentialService/Accounts/PasswordForm.h"
#include "CredentialService/Database/MongoRoleFunctions.h"

namespace bv::credentials::MongoUserFunctions {

namespace {

/// Marks the database user of a login, and tells an operator whose it was then.
constexpr char originalUserKey[] = "originalUser";

std::optional<User> authenticateAccount(const std::string& userName, const std::string& password,
                                        const mongo::Client& client)
{
    const bson::Document account = bson::document(field::UserName, userName);
    const auto entry = c_users.open(client).findOne(account);
    if (!entry)
        return std::nullopt;

    const std::string form = (*entry)[field::Password].getString();
    if (!matchesPasswordForm(password, form))
        return std::nullopt;
    if (isOutdatedPasswordForm(form))
        updateField(c_users.open(client), account, "$set", field::Password, passwordForm(password));
    return User::importData(*entry);
}

/// The role says whose login it is. The name may belong to someone else by now.
std::optional<User> findOriginalUser(const std::string& sessionName, const mongo::Client& client)
{
    const bson::Document reply = runAdminCommand(bson::document("usersInfo", sessionName), client);
    const bson::Element databaseUser = reply["users"].getArray()[0];
    if (!databaseUser["customData"][originalUserKey])
        return std::nullopt;
    return findUser(field::UserRole, databaseUser["roles"].getArray()[0]["role"].getOr(""), client);
}

bool databaseAccepts(const std::string& name, const std::string& password, const std::string& databaseURL)
{
    try {
        const mongo::Client login(DataStorageAPI::ConnectionAPI::getMongoURL(databaseURL, name, password));
        runAdminCommand(bson::document("ping", 1), login);
        return true;
    } catch (const std::runtime_error&) {
        return false;
    }
}

} // namespace

std::optional<User> authenticateUser(const std::string& loginName, const std::string& password,
                                     const std::string& databaseURL, const mongo::Client& client)
{
    CredentialCache& cache = CredentialCache::instance();
    if (const auto userId = cache.find(loginName, password))
        return findUser(field::UserID, *userId, client);

    std::optional<User> user = authenticateAccount(loginName, password, client);
    if (!user)
        user = authenticateDatabaseUser(loginName, password, databaseURL, client);
    if (user)
        cache.accept(loginName, password, user->userId);
    return user;
}

std::optional<User> authenticateDatabaseUser(const std::string& sessionName, const std::string& password,
                                             const std::string& databaseURL, const mongo::Client& client)
{
    if (sessionName.empty() || password.empty() || !c_sessions.holds(field::SessionName, sessionName, client))
        return std::nullopt;
    return databaseAccepts(sessionName, password, databaseURL) ? findOriginalUser(sessionName, client) : std::nullopt;
}

void createSessionDatabaseUser(const std::string& sessionName, const std::string& password, const User& user,
                               const mongo::Client& client)
{
    runAdminCommand(bson::document("createUser", sessionName, "pwd", password, "roles",
                                   bson::array(MongoRoleFunctions::roleReference(user.roleName)), "customData",
                                   bson::document(originalUserKey, user.userName)),
                    client);
    CredentialCache::instance().accept(sessionName, password, user.userId);
}

void dropDatabaseUser(const std::string& sessionName, const mongo::Client& client)
{
    CredentialCache::instance().forgetLogin(sessionName);
    try {
        runAdminCommand(bson::document("dropUser", sessionName), client);
    } catch (const mongo::Exception& error) {
        if (error.getCode() != mongo::UserNotFound)
            throw;
    }
}

} // namespace bv::credentials::MongoUserFunctions
