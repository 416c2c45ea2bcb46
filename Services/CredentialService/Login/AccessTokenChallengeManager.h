#pragma once

#include "CredentialService/Login/AccessToken.h"

#include <chrono>
#include <unordered_map>

namespace bv::credentials {

struct AccessTokenChallenge {
    std::string challengeId;
    std::string token;

    /// The client signs the characters of this text.
    std::string challenge;
    std::chrono::steady_clock::time_point issueTime;
};

/// The challenges that wait for their signature. Anybody can ask for one, so they are kept for five minutes only.
class AccessTokenChallengeManager {
public:
    /// A token has this many challenges at most; a new one replaces its oldest.
    static constexpr size_t MaxPerToken = 8;

    /// The token is not looked up.
    AccessTokenChallenge createChallenge(const std::string& token);

    /// A challenge is used up by the first signature that is checked for it. Throws for a signature that is not
    /// base64url, and for a token whose key is no Ed25519 key.
    bool verifyChallenge(const AccessToken& token, const std::string& challengeId, const std::string& signature);

private:
    void removeExpired();

    std::unordered_map<std::string, AccessTokenChallenge> m_challenges;
};

} // namespace bv::credentials
