#pragma once

#include "BVCrypto/Keys/CryptoKeyPair.h"
#include "CredentialService/Database/Layout.h"

namespace bv::credentials {

/// Lets whoever holds both this token and the private half of its key log in without a password.
struct AccessToken {
    std::string token;
    std::string userId;

    /// Ed25519, as DER SubjectPublicKeyInfo.
    CryptoBytes clientPublicKey;

    /// In milliseconds since 1970. A token that has not been revoked has the revocation date 0.
    int64_t expirationDate = 0;
    int64_t revocationDate = 0;

    /// A new token, valid for at most 30 days.
    static AccessToken generate(std::string userId, CryptoBytes clientPublicKey, int64_t validitySeconds);

    /// Throws ObjectNotFoundException for a token that is not stored.
    static AccessToken loadFromDatabase(const std::string& token, const mongo::Client& client);
    void storeToDatabase(const mongo::Client& client) const;

    bool isValid() const;

    /// Revokes every token of the account that is not revoked yet.
    static void revokeAllOf(const std::string& userId, const mongo::Client& client);
};

} // namespace bv::credentials
