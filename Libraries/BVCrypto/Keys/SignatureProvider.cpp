/*
 * Signs and verifies with Ed25519 through OpenSSL's one-shot calls. The public methods first place
 * an ErrorQueueGuard and then turn DER bytes into a key with readKey, which takes its decoder and
 * error texts from a KeyForm. Signing and verifying bind that key to a fresh digest context, so no
 * state passes from one call to the next.
 */
#include "BVCrypto/Keys/SignatureProvider.h"

#include "BVCrypto/Keys/OpenSsl.h"

namespace bv {
namespace {

using openssl::require;

struct KeyForm {
    EVP_PKEY* (*decode)(EVP_PKEY**, const unsigned char**, long);
    const char* malformed;
    const char* trailingBytes;
    const char* otherType;
};

constexpr KeyForm PrivateForm{d2i_AutoPrivateKey, "Failed to deserialize private key.", "Invalid private key data.",
                              "Private key is not an Ed25519 key."};
constexpr KeyForm PublicForm{d2i_PUBKEY, "Failed to deserialize public key.", "Invalid public key data.",
                             "Public key is not an Ed25519 key."};

openssl::Key readKey(const CryptoBytes& bytes, const KeyForm& form)
{
    // An empty vector may have a null data pointer, so it is refused before the decoder sees it.
    require(!bytes.empty(), form.malformed);
    const unsigned char* position = bytes.data();
    openssl::Key key(form.decode(nullptr, &position, static_cast<long>(bytes.size())));
    require(key != nullptr, form.malformed);
    // The decoder moves position past what it has read. A 44-byte public key with one byte added
    // stops at 44 of 45 and is refused.
    require(position == bytes.data() + bytes.size(), form.trailingBytes);
    require(EVP_PKEY_get_id(key.get()) == EVP_PKEY_ED25519, form.otherType);
    return key;
}

} // namespace

CryptoBytes SignatureProvider::sign(const CryptoBytes& privateKey, const CryptoBytes& data)
{
    // Declared first and so destroyed last, also when a later step throws.
    const openssl::ErrorQueueGuard guard;
    const openssl::Key key = readKey(privateKey, PrivateForm);
    const openssl::DigestContext context(EVP_MD_CTX_new());
    require(context != nullptr, "Failed to create signing context.");
    // No digest is named because Ed25519 does its own hashing, and OpenSSL refuses one here.
    require(EVP_DigestSignInit(context.get(), nullptr, nullptr, nullptr, key.get()) == 1,
            "Failed to initialize signing.");

    size_t size = 0;
    // A null output only asks for the size, 64 for Ed25519.
    require(EVP_DigestSign(context.get(), nullptr, &size, data.data(), data.size()) == 1,
            "Failed to determine signature size.");
    CryptoBytes signature(size);
    require(EVP_DigestSign(context.get(), signature.data(), &size, data.data(), data.size()) == 1,
            "Failed to sign data.");
    signature.resize(size);
    return signature;
}

void SignatureProvider::requirePublicKey(const CryptoBytes& publicKey)
{
    const openssl::ErrorQueueGuard guard;
    readKey(publicKey, PublicForm);
}

bool SignatureProvider::verify(const CryptoBytes& publicKey, const CryptoBytes& data, const CryptoBytes& signature)
{
    const openssl::ErrorQueueGuard guard;
    const openssl::Key key = readKey(publicKey, PublicForm);
    const openssl::DigestContext context(EVP_MD_CTX_new());
    require(context != nullptr, "Failed to create verification context.");
    require(EVP_DigestVerifyInit(context.get(), nullptr, nullptr, nullptr, key.get()) == 1,
            "Failed to initialize verification.");

    const int result = EVP_DigestVerify(context.get(), signature.data(), signature.size(), data.data(), data.size());
    // 0 means that the signature does not match, while a negative result is a failure of the check
    // itself and must not pass for false.
    require(result == 0 || result == 1, "Internal signature verification error.");
    return result == 1;
}

} // namespace bv
