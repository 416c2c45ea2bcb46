/*
 * Checks who is asking, and opens sessions for those who log in. checkCredentials serves requests
 * that carry a login with them, while handleLogIn starts a new one by password, access token or
 * single sign-on. The password paths meet in checkPassword, which shares its throttle with the
 * administrator's check: an attempt is taken before the password is tested and given back if it
 * was right. A successful login ends in openSession, which gives the client a database user of its
 * own, except for a first single sign-on, which registers the account instead.
 */
#include "BVCommunication/Actions/CredentialRefusals.h"
#include "BVCommunication/Actions/Credentials.h"
#include "BVCommunication/Actions/Login.h"
#include "BVCore/Credentials/UserCredentials.h"
#include "BVCore/Service/ReturnMessage.h"
#include "BVCore/Text/String.h"
#include "BVSystem/Random/RandomNumberProvider.h"
#include "CredentialService/Accounts/MongoSessionFunctions.h"
#include "CredentialService/Accounts/MongoUserFunctions.h"
#include "CredentialService/Accounts/PasswordForm.h"
#include "CredentialService/Catalogue/NameRules.h"
#include "CredentialService/Service/ServiceBase.h"

namespace bv::credentials {

namespace {

using refusals::credentials::NotAuthenticated;

/// What the accounts of single sign-on users have. Only a completed exchange or its token may stand for it.
constexpr char signOnPassword[] = "";

// Letters and digits only, so the result needs no escaping in a connection URL. Each of the 30
// characters is drawn separately.
std::string generateRandomString()
{
    constexpr std::string_view alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    std::string password(30, ' ');
    for (char& character : password)
        character = alphabet[RandomNumberProvider::createPositiveRandomInt64(alphabet.size() - 1)];
    return password;
}

} // namespace

// Leaves its result in the request: isAdministrator for the administrator, otherwise user and
// isAccountProof. Throws if the login is not accepted.
void ServiceBase::checkCredentials(Request& request)
{
    const std::string loginName = request.getText(keys::login::LoggedInUsername);
    std::string password = signOnPassword;
    // A password takes precedence over a token that is sent along. A request with neither also
    // comes here and is treated as one whose password is missing.
    if (request.has(keys::login::LoggedInUserPassword) || !request.has(keys::login::AuthToken)) {
        password = request.getPassword(keys::login::LoggedInUserPassword);
        // The empty password belongs to single sign-on accounts. Let through here, it would open
        // such an account to anyone who knows its name.
        if (password.empty())
            throw std::runtime_error(NotAuthenticated);
    } else {
        // Throws unless the token belongs to this name. The password then stays empty, which is
        // what marks a single sign-on below.
        m_singleSignOn.checkAuthToken(request.getText(keys::login::AuthToken), loginName);
    }

    // Can be true only after checkAuthToken has accepted a token, since the branch for passwords
    // refuses an empty one.
    const bool isSignOn = password == signOnPassword;
    if (loginName == c_adminUsername) {
        // The administrator logs in by password only, so a single sign-on principal who happens to
        // have that name gains nothing.
        if (isSignOn || !checkAdministratorPassword(password, request.source))
            throw std::runtime_error(NotAuthenticated);
        request.isAdministrator = true;
        // request.user stays unset, as the administrator has no account among the users. Handlers
        // must look at isAdministrator before they use it.
        return;
    }

    // The realm has vouched for a single sign-on.
    const auto user = isSignOn ? MongoUserFunctions::authenticateUser(loginName, password,
                                                                      {HashPriority::High, networkOf(request.source)},
                                                                      m_databaseURL, client())
                               : checkPassword(loginName, password, request.source);
    if (!user)
        throw std::runtime_error(NotAuthenticated);
    request.user = *user;
    // A login's database user has a name of its own.
    request.isAccountProof = MongoUserFunctions::isOwnName(loginName, *user);
}

// Returns the user, or nothing if the password is wrong. May throw ThrottledLogin instead, before
// the password has been tested.
std::optional<User> ServiceBase::checkPassword(const std::string& loginName, const std::string& password,
                                               const std::string& source)
{
    // A login found here costs neither an attempt nor a turn at hashing, so wrong guesses by
    // others under the same name do not hold it up.
    if (auto user = MongoUserFunctions::findAcceptedLogin(loginName, password, client()))
        return user;

    // Every way of writing a name that finds the account draws on the one budget of its stored form.
    const std::string guessedName = storedFormOf(loginName);
    // The priority is settled before takeAttempt, so the attempt now being made cannot lower its
    // own place.
    const HashTurn turn{m_throttle.hasNoRecentFailures(guessedName, source) ? HashPriority::High : HashPriority::Normal,
                        networkOf(source), HashTurn::accountsFirstLogin};
    // Taken before the slow check and not after it, so many guesses sent at once cannot all start
    // before the first one counts. If the check throws, the attempt stays spent.
    m_throttle.takeAttempt(guessedName, source);
    auto user = MongoUserFunctions::authenticateUser(loginName, password, turn, m_databaseURL, client());
    if (user)
        m_throttle.giveBack(guessedName, source);
    return user;
}

bool ServiceBase::checkAdministratorPassword(const std::string& password, const std::string& source)
{
    // Follows the same order as checkPassword: take an attempt, test, and give it back only if the
    // password was right.
    m_throttle.takeAttempt(c_adminUsername, source);
    const bool isRight = isAdministratorLogin(c_adminUsername, password);
    if (isRight)
        m_throttle.giveBack(c_adminUsername, source);
    return isRight;
}

bool ServiceBase::isAdministratorLogin(const std::string& userName, const std::string& password) const
{
    // Another name ends the comparison before the stored password is decrypted. Both passwords are
    // digested first, so isSameSecret never sees the passwords themselves.
    return userName == c_adminUsername &&
           isSameSecret(passwordDigest(password), passwordDigest(UserCredentials::decryptString(m_databasePassword)));
}

std::string ServiceBase::handleLogIn(const Request& request)
{
    JsonDocument reply;
    // The first member found decides: a request with both a password and a token is a password
    // login, and a wrong password does not fall back to the token.
    if (request.has(keys::login::Password))
        logInWithPassword(request, reply);
    else if (request.has(keys::credentials::Token))
        logInWithAccessToken(request, reply);
    else if (request.has(keys::credentials::SignOnStart))
        logInWithSingleSignOn(request, reply);
    else
        throw std::runtime_error("No valid login mode provided");
    return reply.toJson();
}

void ServiceBase::logInWithPassword(const Request& request, JsonDocument& reply)
{
    const std::string userName = request.getText(keys::login::Username);
    const std::string password = request.getPassword(keys::login::Password);
    // Refused before checkPassword, because the empty password would match a single sign-on
    // account.
    if (password.empty()) {
        reply.add(keys::credentials::Successful, false);
        return;
    }

    // The database user of a login passes the check under its own name, but earns no further login.
    std::optional<User> user;
    // Only the throttle's refusal becomes a reply with its reason. Other exceptions, such as those
    // of the database, go on to the caller.
    try {
        user = checkPassword(userName, password, request.source);
    } catch (const ThrottledLogin& refusal) {
        reply.add(keys::credentials::Successful, false).add(keys::credentials::LogMessage, refusal.what());
        return;
    }
    // A wrong password and the database user of a session get the same text, so the reply does not
    // tell which of the two it was.
    if (!user || !MongoUserFunctions::isOwnName(userName, *user)) {
        reply.add(keys::credentials::Successful, false)
            .add(keys::credentials::LogMessage, "Failed MongoDB authentication");
        return;
    }

    // If openSession throws, this entry does no harm: the exception also leaves handleLogIn, and
    // the reply is never sent.
    reply.add(keys::credentials::Successful, true);
    openSession(*user, reply);
    reply.add(keys::login::Password, UserCredentials::encryptString(password));
}

void ServiceBase::logInWithAccessToken(const Request& request, JsonDocument& reply)
{
    // handleLogin has the reply at hand for whatever it wants to tell the client; without a user,
    // no success and no session are added.
    if (const auto user = m_accessTokens.handleLogin(request, reply, client())) {
        reply.add(keys::credentials::Successful, true);
        openSession(*user, reply);
    }
}

void ServiceBase::logInWithSingleSignOn(const Request& request, JsonDocument& reply)
{
    // Nothing comes back both when another round is needed and when the sign-on was refused. In
    // either case the reply is already complete.
    const auto principal = m_singleSignOn.handleTokenExchange(request, reply);
    if (!principal)
        return;

    const HashTurn turn{HashPriority::High, networkOf(request.source)};
    // The realm has confirmed the principal, so the empty password is enough to find the account.
    // If none accepts it, the sign-on registers one, and this reply carries Registered but no
    // database user.
    if (const auto user =
            MongoUserFunctions::authenticateUser(*principal, signOnPassword, turn, m_databaseURL, client())) {
        openSession(*user, reply);
    } else {
        MongoUserFunctions::registerUser(*principal, signOnPassword, turn, client());
        reply.add(keys::credentials::Registered, true);
    }
}

void ServiceBase::openSession(const User& user, JsonDocument& reply)
{
    // The session comes first because its name becomes that of the database user. The reply is the
    // only place where the generated password leaves this function.
    const std::string sessionName = MongoSessionFunctions::createSession(user, client());
    const std::string password = generateRandomString();
    MongoUserFunctions::createSessionDatabaseUser(sessionName, password, user, client());
    reply.add(keys::login::DatabaseUsername, sessionName).add(keys::login::DatabasePassword, password);
}

std::string ServiceBase::handleLogInAdmin(const Request& request)
{
    const std::string password = request.getPassword(keys::login::Password);
    // The conditions are tested from left to right, so a wrong name or an empty password is
    // refused without using up one of the administrator's attempts.
    if (request.getText(keys::login::Username) != c_adminUsername || password.empty() ||
        !checkAdministratorPassword(password, request.source))
        return successReply(false);
    return JsonDocument()
        .add(keys::credentials::Successful, true)
        .add(keys::login::Password, UserCredentials::encryptString(password))
        .toJson();
}

std::string ServiceBase::handleRefreshSignOnToken(const Request& request)
{
    JsonDocument reply;
    // The returned principal is not needed: the reply already holds the new token or the refusal.
    // Unlike a login, this opens no session and registers no account.
    m_singleSignOn.handleTokenExchange(request, reply);
    return reply.toJson();
}

std::string ServiceBase::handleValidateSignOnToken(const Request& request)
{
    // A token that is no longer good is also forgotten by this call, so asking is not free of
    // effects.
    return successReply(m_singleSignOn.validateAuthToken(request.getText(keys::login::AuthToken)));
}

std::string ServiceBase::handleRefreshSession(const Request& request)
{
    const std::string sessionName = request.getText(keys::login::DatabaseUsername);
    const std::string password = request.getText(keys::login::DatabasePassword);
    // Each check opens a connection to the database.
    m_throttle.takeAttempt(sessionName, request.source);
    // A refusal leaves the attempt spent, so guessing at a session's password runs into the
    // throttle.
    if (!MongoUserFunctions::authenticateDatabaseUser(sessionName, password, m_databaseURL, client()))
        throw std::runtime_error(NotAuthenticated);
    m_throttle.giveBack(sessionName, request.source);

    // Reached only with the right password, so knowing a session's name is not enough to keep it
    // alive.
    MongoSessionFunctions::refreshSession(sessionName, client());
    return {};
}

std::string ServiceBase::handleGenerateAccessToken(const Request& request)
{
    // A token logs in for a month, and its logins could mint the next: the login of a session must not make one.
    request.requireAccountProof("issue an access token");
    // An Ed25519 key in its DER form is 44 bytes, 59 characters.
    constexpr size_t longestKey = 256;
    const std::string key = request.getText(keys::credentials::PublicKey);
    // The length is tested before the key is decoded, so an overlong text is turned away without
    // that work.
    if (key.size() > longestKey)
        throw std::runtime_error("The key of an access token must be an Ed25519 public key: it is too long");
    // Makes sure that the member is an integer before getInt64 reads it below. A missing or
    // mistyped one gets the text that explains the rule.
    if (!json::isInt64(request.members, keys::credentials::Validity))
        throw std::runtime_error(AccessToken::describeValidityRule());
    const AccessToken token =
        AccessToken::generate(request.getAccount().userId, String::bytesFromBase64Url(key),
                              json::getInt64(request.members, keys::credentials::Validity), client());
    // Stored before the reply is built: if storing throws, the client never receives a token that
    // the database does not know.
    token.storeToDatabase(client());
    return ReturnMessage::toJson(ReturnMessage::Ok, JsonDocument()
                                                        .add(keys::credentials::Token, token.token)
                                                        .add(keys::credentials::Expires, token.expirationDate));
}

} // namespace bv::credentials
