/*
 * Runs the token login over two requests, told apart by whether a signature is present. The first
 * yields a challenge from the shared challenge manager; the second goes to checkSignature, which
 * turns a proven token into its account. A refusal tells the client only that the login was not
 * successful, and the reasons noted here go to the log.
 */
#include "CredentialService/Login/AccessTokenManager.h"

#include "BVCommunication/Actions/Credentials.h"
#include "BVCore/Logging/Log.h"
#include "CredentialService/Accounts/MongoUserFunctions.h"
#include "CredentialService/Database/Layout.h"
#include "CredentialService/Service/Request.h"

namespace bv::credentials {

std::optional<User> AccessTokenManager::handleLogin(const Request& request, JsonDocument& reply,
                                                    const mongo::Client& client)
{
    const std::string token = request.getText(keys::credentials::Token);
    if (token.empty()) {
        BV_LOG_ERROR("Token is empty");
    } else if (!request.has(keys::credentials::Signature)) {
        // Anybody may ask, so only a token that was issued is given a challenge to keep.
        if (!c_accessTokens.holds(field::Token, token, client)) {
            reply.add(keys::credentials::Successful, false);
            return std::nullopt;
        }
        // A stored token that is expired or revoked gets a challenge as well, since its validity
        // is checked only with the signature.
        const AccessTokenChallenge issued = m_challenges.createChallenge(token);
        reply.add(keys::credentials::ChallengeID, issued.challengeId)
            .add(keys::credentials::Challenge, issued.challenge);
        // No account is returned here either, but the reply carries no Successful entry, which
        // distinguishes a pending login from a refused one.
        return std::nullopt;
    } else if (auto user = checkSignature(token, request, client)) {
        return user;
    }
    reply.add(keys::credentials::Successful, false);
    return std::nullopt;
}

std::optional<User> AccessTokenManager::checkSignature(const std::string& tokenText, const Request& request,
                                                       const mongo::Client& client)
{
    const std::string signature = request.getText(keys::credentials::Signature);
    // A signature that is present but empty ends here, before the token is loaded or a challenge
    // is used up.
    if (signature.empty()) {
        BV_LOG_ERROR("Challenge response is empty");
        return std::nullopt;
    }

    // An unknown token, a malformed signature or a database error arrives as an exception and
    // becomes an ordinary refusal, so handleLogin still fills in its reply.
    try {
        const AccessToken token = AccessToken::loadFromDatabase(tokenText, client);
        // The challenge is checked before the validity, so a signature checked for an expired or
        // revoked token still uses it up.
        if (m_challenges.verifyChallenge(token, request.getText(keys::credentials::ChallengeID), signature) &&
            token.isValid())
            return MongoUserFunctions::getUserById(token.userId, client);
    } catch (const std::exception& error) {
        BV_LOG_ERROR("Exception during login: " << error.what());
    } catch (...) {
        BV_LOG_ERROR("Unknown exception during login");
    }
    return std::nullopt;
}

} // namespace bv::credentials
