/*
 * Holds the issued challenges in memory and checks the signatures that answer them.
 * createChallenge files a challenge under a random identifier, and verifyChallenge finds it there
 * and takes it out again. Both drop the expired ones first, so no timer is needed. Whether the
 * token has expired or been revoked is left to the caller.
 */
#include "CredentialService/Login/AccessTokenChallengeManager.h"

#include "BVCore/Text/String.h"
#include "BVCrypto/Keys/SignatureProvider.h"
#include "CredentialService/Database/GeneratedName.h"

#include <algorithm>

namespace bv::credentials {

AccessTokenChallenge AccessTokenChallengeManager::createChallenge(const std::string& token)
{
    removeExpired();
    const auto isForToken = [&](const auto& entry) { return entry.second.token == token; };
    if (static_cast<size_t>(std::ranges::count_if(m_challenges, isForToken)) >= MaxPerToken) {
        // The end iterator stands for "none found yet". The count above ensures that the loop
        // finds one, so erase is not given the end.
        auto oldest = m_challenges.end();
        for (auto entry = m_challenges.begin(); entry != m_challenges.end(); ++entry) {
            if (isForToken(*entry) && (oldest == m_challenges.end() || entry->second.issueTime < oldest->second.issueTime))
                oldest = entry;
        }
        m_challenges.erase(oldest);
    }
    const std::string id = generateRandomHex(16);
    return m_challenges[id] = {id, token, generateRandomHex(32), std::chrono::steady_clock::now()};
}

bool AccessTokenChallengeManager::verifyChallenge(const AccessToken& token, const std::string& challengeId,
                                                  const std::string& signature)
{
    removeExpired();
    // Decoding comes before the lookup, so a malformed signature throws and leaves the challenge
    // unused.
    const CryptoBytes signatureBytes = String::bytesFromBase64Url(signature);
    const auto found = m_challenges.find(challengeId);
    // A challenge named together with a different token is not used up either.
    if (found == m_challenges.end() || found->second.token != token.token)
        return false;

    const std::string& text = found->second.challenge;
    const bool isSigned = SignatureProvider::verify(token.clientPublicKey, {text.begin(), text.end()}, signatureBytes);
    // A wrong signature uses up the challenge too. The entry must stay until after the check,
    // because `text` refers into it.
    m_challenges.erase(found);
    return isSigned;
}

void AccessTokenChallengeManager::removeExpired()
{
    // A challenge issued exactly five minutes ago already counts as expired.
    const auto limit = std::chrono::steady_clock::now() - std::chrono::minutes(5);
    std::erase_if(m_challenges, [&](const auto& entry) { return entry.second.issueTime <= limit; });
}

} // namespace bv::credentials
