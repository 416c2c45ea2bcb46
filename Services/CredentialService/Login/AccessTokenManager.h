#pragma once

#include "BVCore/Json/JsonDocument.h"
#include "CredentialService/Accounts/User.h"
#include "CredentialService/Login/AccessTokenChallengeManager.h"

#include <optional>

namespace bv::credentials {

struct Request;

/// The login with an access token: a first request is answered with a challenge, and a second brings its signature.
class AccessTokenManager {
public:
    /// The account that has proved itself. Without one, the reply holds the challenge or the refusal.
    std::optional<User> handleLogin(const Request& request, JsonDocument& reply, const mongo::Client& client);

private:
    std::optional<User> checkSignature(const std::string& tokenText, const Request& request,
                                       const mongo::Client& client);

    AccessTokenChallengeManager m_challenges;
};

} // namespace bv::credentials
