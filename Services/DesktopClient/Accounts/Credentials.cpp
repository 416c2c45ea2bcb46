#include "DesktopClient/Accounts/Credentials.h"

#include "BVCommunication/Actions/Login.h"
#include "DesktopClient/Accounts/LoginData.h"

namespace bv::Authentication {

void addCredentials(const LoginData& login, JsonDocument& request)
{
    request.add(keys::login::LoggedInUsername, login.userName);
    if (login.hasSessionToken())
        request.add(keys::login::AuthToken, login.sessionToken);
    else
        request.add(keys::login::EncryptedPassword, true)
            .add(keys::login::LoggedInUserPassword, login.encryptedUserPassword);
}

} // namespace bv::Authentication
