#include "BVCommunication/Actions/Credentials.h"
#include "BVCommunication/Actions/Login.h"
#include "CredentialService/Accounts/MongoUserFunctions.h"
#include "CredentialService/Service/ServiceBase.h"

namespace bv::credentials {

std::string ServiceBase::handleRegister(const Request& request)
{
    MongoUserFunctions::registerUser(request.getText(keys::login::Username),
                                     request.getOptionalText(keys::login::Password), client());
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
    return successReply(
        !request.isAdministrator && !MongoUserFunctions::authenticateUser(name, "", m_databaseURL, client()) &&
        MongoUserFunctions::changeUserName(name, request.getText(keys::credentials::NewUsername), client()));
}

std::string ServiceBase::handleChangeOwnPassword(const Request& request)
{
    // The empty password would turn it into the single sign-on account of whoever has that name in the realm.
    const std::string password = request.getText(keys::login::Password);
    return successReply(!request.isAdministrator && !password.empty() &&
                        MongoUserFunctions::changeUserPassword(request.user.userName, password, client()));
}

std::string ServiceBase::handleChangeUsername(const Request& request)
{
    return successReply(MongoUserFunctions::changeUserName(request.getText(keys::credentials::OldUsername),
                                                           request.getText(keys::credentials::NewUsername), client()));
}

std::string ServiceBase::handleChangePassword(const Request& request)
{
    return successReply(MongoUserFunctions::changeUserPassword(
        request.getText(keys::login::Username), request.getText(keys::credentials::NewPassword), client()));
}

std::string ServiceBase::handleDeleteUser(const Request& request)
{
    const User user = MongoUserFunctions::getUserByName(request.getText(keys::credentials::UsernameToDelete), client());
    const bool isAllowed = request.isAdministrator || request.isFrom(user.userId);
    if (isAllowed)
        MongoUserFunctions::removeUser(user, client());
    return successReply(isAllowed);
}

} // namespace bv::credentials
