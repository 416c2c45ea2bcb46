#include "BVCrypto/Keys/CryptoKeyGenerator.h"

#include "BVCrypto/Keys/OpenSsl.h"

namespace bv {
namespace {

using openssl::require;

openssl::Key generateKey()
{
    const openssl::KeyContext context(EVP_PKEY_CTX_new_id(EVP_PKEY_ED25519, nullptr));
    require(context != nullptr, "Failed to create key generation context.");
    require(EVP_PKEY_keygen_init(context.get()) > 0, "Failed to initialize key generation.");

    EVP_PKEY* key = nullptr;
    require(EVP_PKEY_keygen(context.get(), &key) > 0, "Failed to generate asymmetric key pair.");
    return openssl::Key(key);
}

template <typename Object>
CryptoBytes toDer(int (*encode)(const Object*, unsigned char**), const Object* object, const char* sizeFailure,
                  const char* writeFailure)
{
    const int size = encode(object, nullptr);
    require(size > 0, sizeFailure);

    CryptoBytes bytes(static_cast<size_t>(size));
    unsigned char* position = bytes.data();
    require(encode(object, &position) == size, writeFailure);
    return bytes;
}

} // namespace

CryptoKeyPair CryptoKeyGenerator::generateAsymmetricKeyPair()
{
    const openssl::ErrorQueueGuard guard;
    const openssl::Key key = generateKey();
    const openssl::PrivateKeyInfo privateKey(EVP_PKEY2PKCS8(key.get()));
    require(privateKey != nullptr, "Failed to convert private key to PKCS#8.");

    return {toDer(i2d_PUBKEY, key.get(), "Failed to determine public key size.", "Failed to serialize public key."),
            toDer(i2d_PKCS8_PRIV_KEY_INFO, privateKey.get(), "Failed to determine private key size.",
                  "Failed to serialize private key.")};
}

} // namespace bv
