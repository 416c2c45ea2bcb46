/*
 * Implements the server's half of SCRAM-SHA-256 with OpenSSL and ICU. A `ScramExchange` goes
 * through a fixed order: the constructor reads the client's first message, `challenge` answers it,
 * and `verify` checks the reply. All three work on one transcript, which must equal, byte for
 * byte, what the client signed. `ScramSecret::derive` makes the stored keys against which `verify`
 * checks.
 */
#include "DocumentServer/Access/Scram.h"

#include "DocumentServer/Runtime/Error.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <openssl/rand.h>
#include <openssl/sha.h>
#include <unicode/usprep.h>
#include <unicode/ustring.h>

#include <memory>

namespace bv::docserver {

namespace {

constexpr size_t digestSize = SHA256_DIGEST_LENGTH;

const unsigned char* input(std::string_view bytes)
{
    return reinterpret_cast<const unsigned char*>(bytes.data());
}

unsigned char* output(std::string& bytes)
{
    return reinterpret_cast<unsigned char*>(bytes.data());
}

void check(bool condition)
{
    if (!condition)
        throw Error(codes::AuthenticationFailed, "Authentication failed.");
}

void checkCrypto(bool succeeded)
{
    if (!succeeded)
        throw Error(codes::InternalError, "The cryptographic library failed");
}

std::string sha256(std::string_view bytes)
{
    std::string digest(digestSize, '\0');
    checkCrypto(SHA256(input(bytes), bytes.size(), output(digest)));
    return digest;
}

std::string hmac(std::string_view key, std::string_view bytes)
{
    std::string digest(digestSize, '\0');
    checkCrypto(HMAC(EVP_sha256(), key.data(), static_cast<int>(key.size()), input(bytes), bytes.size(), output(digest),
                     nullptr));
    return digest;
}

std::string decodeProof(std::string_view text)
{
    // 32 bytes are 44 characters, which decode to 33 bytes with the padding.
    std::string proof(digestSize + 1, '\0');
    // The length is tested first because the buffer has room for just these 33 bytes. Characters
    // outside base64 make the decoder return -1.
    check(text.size() == 44 && EVP_DecodeBlock(output(proof), input(text), 44) == static_cast<int>(proof.size()));
    proof.pop_back();
    return proof;
}

// Brings equivalent spellings of a password into one form, so that they give the same keys. The
// text goes from UTF-8 to UTF-16, which ICU prepares, and back.
std::string saslPrepare(std::string_view password)
{
    constexpr int32_t capacity = 4096;
    // A text that outgrows its buffer in one of the three steps sets a failure status, which ends
    // in the error below.
    std::u16string wide(capacity, 0);
    std::u16string prepared(capacity, 0);
    std::string result(capacity, '\0');
    int32_t length = 0;

    // Each of these calls does nothing once the status shows a failure.
    UErrorCode status = U_ZERO_ERROR;
    const std::unique_ptr<UStringPrepProfile, decltype(&usprep_close)> profile(
        usprep_openByType(USPREP_RFC4013_SASLPREP, &status), usprep_close);
    u_strFromUTF8(wide.data(), capacity, &length, password.data(), static_cast<int32_t>(password.size()), &status);
    length =
        usprep_prepare(profile.get(), wide.data(), length, prepared.data(), capacity, USPREP_DEFAULT, nullptr, &status);
    u_strToUTF8(result.data(), capacity, &length, prepared.data(), length, &status);

    // The length is tested after the preparation, which can remove characters: a password of one
    // soft hyphen is empty by now.
    if (U_FAILURE(status) || length == 0)
        throw Error(codes::BadValue, "The password is empty, too long, or holds a character that is not allowed");
    result.resize(length);
    return result;
}

/// Takes the attribute with the given beginning off the front of a comma-separated message.
std::string_view takeAttribute(std::string_view& message, std::string_view beginning)
{
    check(message.starts_with(beginning));
    const std::string_view attribute = message.substr(0, message.find(','));
    // Steps over the comma too, which the last attribute lacks. From "n=ann,r=xyz" the beginning
    // "n=" takes "ann" and leaves "r=xyz".
    message.remove_prefix(std::min(attribute.size() + 1, message.size()));
    return attribute.substr(beginning.size());
}

// Undoes the escapes for the two characters that have a meaning in a message: "a=2Cb" becomes
// "a,b". An equals sign that starts neither escape is refused, also when the text ends too early.
std::string unescapeName(std::string_view text)
{
    std::string name;
    for (size_t position = 0; position < text.size(); ++position) {
        if (text[position] != '=') {
            name += text[position];
            continue;
        }
        const std::string_view escape = text.substr(position, 3);
        check(escape == "=2C" || escape == "=3D");
        name += escape == "=2C" ? ',' : '=';
        // The loop's own step passes the third character of the escape.
        position += 2;
    }
    return name;
}

} // namespace

std::string randomBytes(size_t count)
{
    std::string bytes(count, '\0');
    checkCrypto(RAND_bytes(output(bytes), static_cast<int>(count)) == 1);
    return bytes;
}

std::string toBase64(std::string_view bytes)
{
    // The encoder also writes a closing zero, hence the extra byte, but returns the length without
    // it. Four bytes give (4 + 2) / 3 * 4 = 8 characters.
    std::string text((bytes.size() + 2) / 3 * 4 + 1, '\0');
    text.resize(EVP_EncodeBlock(output(text), input(bytes), static_cast<int>(bytes.size())));
    return text;
}

ScramSecret ScramSecret::derive(std::string_view password, std::string salt, int iterations)
{
    const std::string prepared = saslPrepare(password);
    std::string salted(digestSize, '\0');
    checkCrypto(PKCS5_PBKDF2_HMAC(prepared.data(), static_cast<int>(prepared.size()), input(salt),
                                  static_cast<int>(salt.size()), iterations, EVP_sha256(), digestSize, output(salted)));
    // Of the client key only the hash is kept; `verify` recovers the key from the proof and hashes
    // it for comparison.
    return {std::move(salt), iterations, sha256(hmac(salted, "Client Key")), hmac(salted, "Server Key")};
}

ScramExchange::ScramExchange(std::string_view clientFirst) : m_header(clientFirst.substr(0, 3))
{
    // Neither channel binding nor acting for another user.
    check(m_header == "n,," || m_header == "y,,");
    clientFirst.remove_prefix(m_header.size());
    // The signed text starts after the header, which the client repeats in its last message as
    // "c=".
    m_transcript = clientFirst;
    m_userName = unescapeName(takeAttribute(clientFirst, "n="));
    // What follows the nonce is not read, but it stays in the transcript.
    m_nonce = takeAttribute(clientFirst, "r=");
}

std::string ScramExchange::challenge(const ScramSecret* secret, std::string_view randomNonce)
{
    // One key for the life of the process, so an unknown name gets the same salt each time it
    // asks, as a known one does.
    static const std::string decoyKey = randomBytes(digestSize);
    if (secret)
        m_secret = *secret;
    const std::string salt = secret ? secret->salt : hmac(decoyKey, m_userName).substr(0, ScramSecret::saltSize);
    const int iterations = secret ? secret->iterations : ScramSecret::defaultIterations;

    // From here on this is the joint nonce, which the client must send back whole. A second call
    // would lengthen it again.
    m_nonce += randomNonce;
    const std::string message = concat({"r=", m_nonce, ",s=", toBase64(salt), ",i=", std::to_string(iterations)});
    m_transcript += ',' + message;
    return message;
}

std::string ScramExchange::verify(std::string_view clientFinal) const
{
    const size_t proofStart = clientFinal.rfind(",p=");
    // An unknown user has no secret and fails here, with the same error as a wrong proof.
    check(m_secret && proofStart != std::string_view::npos);
    std::string_view attributes = clientFinal.substr(0, proofStart);
    // Put together before `takeAttribute` shortens `attributes`. The proof is left out because it
    // cannot sign itself.
    const std::string transcript = concat({m_transcript, ",", attributes});
    check(takeAttribute(attributes, "c=") == toBase64(m_header));
    check(takeAttribute(attributes, "r=") == m_nonce);

    std::string clientKey = decodeProof(clientFinal.substr(proofStart + 3));
    const std::string signature = hmac(m_secret->storedKey, transcript);
    // The proof is the client key XORed with this signature, so a second XOR gives the key back:
    // 5A with 0F travels as 55, and 55 with 0F is 5A.
    for (size_t index = 0; index < digestSize; ++index)
        clientKey[index] ^= signature[index];
    // Takes the same time wherever the first difference lies. It reads 32 bytes of the stored key,
    // which must therefore be a full digest.
    check(CRYPTO_memcmp(sha256(clientKey).data(), m_secret->storedKey.data(), digestSize) == 0);

    // Shows the client that the server holds the server key.
    return "v=" + toBase64(hmac(m_secret->serverKey, transcript));
}

} // namespace bv::docserver
