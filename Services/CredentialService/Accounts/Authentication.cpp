#include "BVDataStorage/Connection/ConnectionAPI.h"
#include "BVDataStorage/Mongo/Exception.h"
#include "BVSystem/Time/DateTime.h"
#include "CredentialService/Accounts/CredentialCache.h"
#include "CredentialService/Accounts/MongoUserFunctions.h"
#include "CredentialService/Accounts/PasswordForm.h"
#include "CredentialService/Catalogue/NameRules.h"
#include "CredentialService/Database/MongoRoleFunctions.h"
#include "CredentialService/Service/RequestLock.h"

namespace bv::credentials::MongoUserFunctions {

namespace {

/// Marks the database user of a login, and tells an operator whose it was then.
constexpr char originalUserKey[] = "originalUser";

/// Anyone may register names without number, and the throttle cannot tell a guess for a name that has never failed
/// from its owner's first login. So only an account that has logged in before may have its password hashed before
/// the possible guesses: names registered for a flood and never used take no first place. Names registered and
/// logged in once for it take theirs after every account that was used before them.
HashTurn turnFor(bson::View entry, const HashTurn& turn)
{
    const bson::Element firstLogin = entry[field::FirstLoginOn];
    if (!firstLogin)
        return {HashPriority::Normal, turn.network};
    HashTurn accountsTurn = turn;
    if (turn.firstLogin == HashTurn::accountsFirstLogin)
        accountsTurn.firstLogin =
            firstLogin.is(bson::Type::Date) ? firstLogin.getDate().millisecondsSinceEpoch : DateTime::msSinceEpoch();
    return accountsTurn;
}

void markLoggedIn(bson::View entry, const mongo::Client& client)
{
    if (entry[field::FirstLoginOn])
        return;
    const std::string userId = entry[field::UserID].getString();
    c_users.open(client).updateOne(
        bson::document(field::UserID, userId, field::FirstLoginOn, bson::document("$exists", false)),
        bson::document("$set", bson::document(field::FirstLoginOn, bson::Date{DateTime::msSinceEpoch()})));
}

std::optional<User> authenticateAccount(const std::string& userName, const std::string& password,
                                        const HashTurn& requestedTurn, const mongo::Client& client)
{
    auto entry = c_users.open(client).findOne(bson::document(field::UserName, userName));
    if (const std::string stored = storedFormOf(userName); !entry && stored != userName)
        entry = c_users.open(client).findOne(bson::document(field::UserName, stored));
    if (!entry)
        return std::nullopt;

    const std::string storedName = (*entry)[field::UserName].getString();
    const std::string form = (*entry)[field::Password].getString();
    const HashTurn turn = turnFor(*entry, requestedTurn);
    if (!RequestLock::runReleased([&] { return matchesPasswordForm(password, form, turn); }))
        return std::nullopt;

    // Only a password that is still the account's own may pass: it may have been changed while it was hashed.
    const bson::Document unchanged = bson::document(field::UserName, storedName, field::Password, form);
    const auto current = c_users.open(client).findOne(unchanged);
    if (!current)
        return std::nullopt;
    if (isOutdatedPasswordForm(form)) {
        const std::string newForm = RequestLock::runReleased([&] { return passwordForm(password, turn); });
        updateField(c_users.open(client), unchanged, "$set", field::Password, newForm);
    }
    markLoggedIn(*current, client);
    return User::importData(*current);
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

std::optional<User> findAcceptedLogin(const std::string& loginName, const std::string& password,
                                      const mongo::Client& client)
{
    const CredentialCache& cache = CredentialCache::instance();
    auto userId = cache.find(loginName, password);
    if (const std::string stored = storedFormOf(loginName); !userId && stored != loginName)
        userId = cache.find(stored, password);
    return userId ? findUser(field::UserID, *userId, client) : std::nullopt;
}

std::optional<User> authenticateUser(const std::string& loginName, const std::string& password, const HashTurn& turn,
                                     const std::string& databaseURL, const mongo::Client& client)
{
    CredentialCache& cache = CredentialCache::instance();
    if (auto user = findAcceptedLogin(loginName, password, client))
        return user;

    // An account is remembered under its own name, which every way of writing it finds, so that a caller cannot
    // fill the memory with the blanks and letter forms of one name.
    if (std::optional<User> user = authenticateAccount(loginName, password, turn, client)) {
        cache.accept(user->userName, password, user->userId);
        return user;
    }
    std::optional<User> user = authenticateDatabaseUser(loginName, password, databaseURL, client);
    if (user)
        cache.accept(loginName, password, user->userId);
    return user;
}

std::optional<User> authenticateDatabaseUser(const std::string& sessionName, const std::string& password,
                                             const std::string& databaseURL, const mongo::Client& client)
{
    const auto isOpen = [&] { return c_sessions.holds(field::SessionName, sessionName, client); };
    if (sessionName.empty() || password.empty() || !isOpen())
        return std::nullopt;
    // A connection of its own, which takes a while; the login may have ended meanwhile.
    if (!RequestLock::runReleased([&] { return databaseAccepts(sessionName, password, databaseURL); }) || !isOpen())
        return std::nullopt;
    return findOriginalUser(sessionName, client);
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
