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

    /// How many tokens that can still log in an account may hold.
    static constexpr int64_t MostUsablePerAccount = 16;

    /// The longest time for which a token logs in, in seconds: 30 days.
    static constexpr int64_t LongestValidity = 30 * 24 * 3600;

    /// A new token, valid for `validitySeconds` from now. Throws std::runtime_error, saying why, for a validity below
    /// one second or beyond LongestValidity, for a key that is no Ed25519 public key, and when the account holds
    /// MostUsablePerAccount usable tokens already.
    static AccessToken generate(std::string userId, CryptoBytes clientPublicKey, int64_t validitySeconds,
                                const mongo::Client& client);

    /// Throws ObjectNotFoundException for a token that is not stored.
    static AccessToken loadFromDatabase(const std::string& token, const mongo::Client& client);
    void storeToDatabase(const mongo::Client& client) const;

    bool isValid() const;

    /// What a validity must be, as the refusal of another says.
    static std::string describeValidityRule();

    /// Revokes every token of the account that is not revoked yet.
    static void revokeAllOf(const std::string& userId, const mongo::Client& client);
};

} // namespace bv::credentials
