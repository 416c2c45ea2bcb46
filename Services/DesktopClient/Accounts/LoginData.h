#pragma once

#include "DesktopClient/Accounts/LogInHSSEntry.h"

#include <string>

/// What the client knows of the logged-in user: where the services are, who the user is, and the credentials that
/// requests carry. The typed password is never kept; the credential is the encrypted password or the session token.
class LoginData {
public:
    LogInHSSEntry hubSessionService;
    std::string databaseUrl;
    std::string authorizationUrl;
    std::string userName;
    std::string sessionUser;
    std::string sessionPassword;
    std::string userPassword;
    std::string encryptedUserPassword;
    std::string sessionToken;

    bool hasSessionToken() const { return !sessionToken.empty(); }
    bool isValid() const;
    void clear();

    /// "UserName", "UserPassword" (the encrypted password), "HSS" and "SessionToken": what a start argument carries.
    void addToJsonObject(bv::JsonValue& object, bv::JsonAllocator& allocator) const;
    void setFromJsonObject(const bv::ConstJsonObject& object);
};
