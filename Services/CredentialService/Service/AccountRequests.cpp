#include "BVCommunication/Actions/Credentials.h"
#include "BVCommunication/Actions/Login.h"
#include "CredentialService/Accounts/CredentialCache.h"
#include "CredentialService/Accounts/MongoSessionFunctions.h"
#include "CredentialService/Accounts/MongoUserFunctions.h"
#include "CredentialService/Catalogue/MongoProjectFunctions.h"
#include "CredentialService/Catalogue/NameRules.h"
#include "CredentialService/Login/AccessToken.h"
#include "CredentialService/Service/ServiceBase.h"

namespace bv::credentials {

std::string ServiceBase::handleRegister(const Request& request)
{
    // The empty password is that of single sign-on accounts, which only a sign-on registers.
    const std::string password = request.getNewPassword(keys::login::Password);
    if (password.empty())
        throw std::runtime_error(std::string("The member ") + keys::login::Password + " must not be empty");
    // A new account has never logged in, and anyone may make them without number: its hash takes no first place.
    const HashTurn turn{HashPriority::Normal, networkOf(request.source)};
    m_throttle.takeRegistration(request.source);
    try {
        MongoUserFunctions::registerUser(request.getText(keys::login::Username), password, turn, client());
    } catch (...) {
        // Only accounts that were made count.
        m_throttle.giveBackRegistration(request.source);
        throw;
    }
    // The owner's first login, which may come long after, is heard there whoever guesses elsewhere.
    m_throttle.rememberSource(storedFormOf(request.getText(keys::login::Username)), request.source);
    return successReply(true);
}

std::string ServiceBase::handleGetUserData(const Request& request)
{
    return MongoUserFunctions::userToJson(
        MongoUserFunctions::getUserByName(request.getText(keys::login::Username), client()));
}

std::string ServiceBase::handleGetAllUsers(const Request&)
{
    return MongoUserFunctions::usersToJson(MongoUserFunctions::getAllUsers(client()));
}

std::string ServiceBase::handleGetAllUserCount(const Request&)
{
    return std::to_string(MongoUserFunctions::getAllUserCount(client()));
}

std::string ServiceBase::handleChangeOwnUsername(const Request& request)
{
    // A single sign-on account is found by its name. Under another principal's, it would receive that person's work.
    const std::string& name = request.user.userName;
    if (!request.isAdministrator)
        request.requireAccountProof("change the user name");
    const bool isChanged =
        !request.isAdministrator &&
        !MongoUserFunctions::authenticateUser(name, "", {HashPriority::High, networkOf(request.source)}, m_databaseURL,
                                              client()) &&
        MongoUserFunctions::changeUserName(name, request.getText(keys::credentials::NewUsername), client());
    if (isChanged)
        m_throttle.forgetSources(storedFormOf(name));
    return successReply(isChanged);
}

std::string ServiceBase::handleChangeOwnPassword(const Request& request)
{
    // The empty password would turn it into the single sign-on account of whoever has that name in the realm.
    const std::string password = request.getNewPassword(keys::login::Password);
    if (request.isAdministrator || password.empty())
        return successReply(false);
    request.requireAccountProof("change the password");
    // The current password has just been checked, but the account may be under attack meanwhile.
    const HashTurn turn{m_throttle.hasNoRecentFailures(request.user.userName, request.source) ? HashPriority::High
                                                                                              : HashPriority::Normal,
                        networkOf(request.source)};
    if (!MongoUserFunctions::changeUserPassword(request.user.userName, password, turn, client()))
        return successReply(false);
    endLoginsOf(request.user, request.getOptionalText(keys::login::DatabaseUsername));
    return successReply(true);
}

std::string ServiceBase::handleChangeUsername(const Request& request)
{
    const std::string oldName = request.getText(keys::credentials::OldUsername);
    const bool isChanged =
        MongoUserFunctions::changeUserName(oldName, request.getText(keys::credentials::NewUsername), client());
    if (isChanged)
        m_throttle.forgetSources(storedFormOf(oldName));
    return successReply(isChanged);
}

std::string ServiceBase::handleChangePassword(const Request& request)
{
    const std::string userName = request.getText(keys::login::Username);
    const std::string password = request.getNewPassword(keys::credentials::NewPassword);
    if (password.empty() || !MongoUserFunctions::changeUserPassword(
                                userName, password, {HashPriority::High, networkOf(request.source)}, client()))
        return successReply(false);
    endLoginsOf(MongoUserFunctions::getUserByName(userName, client()), {});
    return successReply(true);
}

void ServiceBase::endLoginsOf(const User& user, const std::string& keptSession)
{
    CredentialCache::instance().forgetAccount(user.userId);
    MongoSessionFunctions::removeSessionsOf(user, client(), keptSession);
    AccessToken::revokeAllOf(user.userId, client());
    m_singleSignOn.forgetAuthTokensOf(user.userName);
}

std::string ServiceBase::handleDeleteUser(const Request& request)
{
    const User user = MongoUserFunctions::getUserByName(request.getText(keys::credentials::UsernameToDelete), client());
    const bool isAllowed = request.isAdministrator || request.isFrom(user.userId);
    if (isAllowed && !request.isAdministrator)
        request.requireAccountProof("remove the account");
    if (isAllowed) {
        MongoProjectFunctions::removeUnreachableProjects(user, client());
        MongoUserFunctions::removeUser(user, client());
        m_throttle.forgetSources(storedFormOf(user.userName));
    }
    return successReply(isAllowed);
}

} // namespace bv::credentials
