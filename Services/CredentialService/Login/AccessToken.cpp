/*
 * Makes, stores, loads and revokes access tokens, each a random text bound to an account and to a
 * client's public key. A token from generate exists only in memory until storeToDatabase is called
 * on it. Revoking merely sets a date in the stored entry, and the account's next generate deletes
 * such entries along with the expired ones. isValid judges the fields of the object at hand, so a
 * token loaded before a revocation does not notice it.
 */
#include "CredentialService/Login/AccessToken.h"

#include "BVCore/Text/String.h"
#include "BVCrypto/Keys/SignatureProvider.h"
#include "BVSystem/Exceptions/Exception.h"
#include "BVSystem/Time/DateTime.h"
#include "CredentialService/Database/GeneratedName.h"

#include <stdexcept>

namespace bv::credentials {

AccessToken AccessToken::generate(std::string userId, CryptoBytes clientPublicKey, int64_t validitySeconds,
                                  const mongo::Client& client)
{
    // A token that is dead when made would still count against the account's few, and one shorter than asked for
    // would be found out only when it stops logging in.
    if (validitySeconds < 1 || validitySeconds > LongestValidity)
        throw std::runtime_error(describeValidityRule() + ", not " + std::to_string(validitySeconds));
    // The provider's exception is rethrown with a text that says which key was wrong, and its own
    // reason is kept at the end.
    try {
        SignatureProvider::requirePublicKey(clientPublicKey);
    } catch (const std::exception& error) {
        throw std::runtime_error("The key of an access token must be an Ed25519 public key: " +
                                 std::string(error.what()));
    }

    // One reading of the clock serves both the clean-up and the new expiration date.
    const int64_t now = DateTime::msSinceEpoch();
    const mongo::Collection tokens = c_accessTokens.open(client);
    // Tokens that can never log in again are of no use to anybody; without this they would pile up for good.
    tokens.deleteMany(bson::document(
        "$and", bson::array(bson::document(field::UserID, userId),
                            bson::document(
                                "$or", bson::array(bson::document(field::ExpirationDate, bson::document("$lte", now)),
                                                   bson::document(field::RevocationDate,
                                                                  bson::document("$ne", int64_t(0))))))));
    // The deletion above leaves only usable tokens, so a plain count by account is enough: with 15
    // the new one becomes the sixteenth, with 16 it is refused.
    if (tokens.count(bson::document(field::UserID, userId)) >= MostUsablePerAccount)
        throw std::runtime_error("An account may hold at most " + std::to_string(MostUsablePerAccount) +
                                 " access tokens that are still valid; another can be made once one of them has "
                                 "expired, or after a change of the account's password, which revokes them all");

    // Seconds become milliseconds here. The longest validity, 2,592,000 seconds, gives
    // 2,592,000,000, which would not fit into a signed 32-bit integer, hence the 64-bit type.
    return {generateRandomHex(32), std::move(userId), std::move(clientPublicKey), now + 1000 * validitySeconds};
}

std::string AccessToken::describeValidityRule()
{
    return "The validity of an access token must be a whole number of seconds from 1 to " +
           std::to_string(LongestValidity) + " (30 days)";
}

// Expired and revoked tokens are loaded as well, so the caller has to ask isValid before trusting
// one.
AccessToken AccessToken::loadFromDatabase(const std::string& token, const mongo::Client& client)
{
    const auto found = c_accessTokens.open(client).findOne(bson::document(field::Token, token));
    if (!found)
        throw ObjectNotFoundException("Token not found in database");

    const bson::View entry = *found;
    return {token, entry[field::UserID].getString(),
            String::bytesFromBase64Url(entry[field::PublicKey].getStringView()),
            entry[field::ExpirationDate].getInt64(), entry[field::RevocationDate].getInt64()};
}

void AccessToken::storeToDatabase(const mongo::Client& client) const
{
    // The key is stored as base64url text, which loadFromDatabase decodes again, so the two must
    // change together.
    c_accessTokens.open(client).insertOne(bson::document(field::Token, token, field::UserID, userId, field::PublicKey,
                                                         String::toBase64Url(clientPublicKey), field::ExpirationDate,
                                                         expirationDate, field::RevocationDate, revocationDate));
}

void AccessToken::revokeAllOf(const std::string& userId, const mongo::Client& client)
{
    // The condition on the date 0 keeps the original date of tokens that were revoked earlier.
    c_accessTokens.open(client).updateMany(
        bson::document(field::UserID, userId, field::RevocationDate, int64_t(0)),
        bson::document("$set", bson::document(field::RevocationDate, DateTime::msSinceEpoch())));
}

bool AccessToken::isValid() const
{
    // At the very millisecond of its expiration a token is already invalid, which agrees with the
    // "$lte" by which generate deletes it.
    return revocationDate == 0 && expirationDate > DateTime::msSinceEpoch();
}

} // namespace bv::credentials
