#pragma once

#include "BVCrypto/Export.h"
#include "BVCrypto/Keys/CryptoKeyPair.h"

namespace bv {

/// Pure Ed25519 signatures (RFC 8032), with keys in the forms of CryptoKeyPair.
/// A key that is malformed or of another type throws RuntimeException.
class BV_CRYPTO_EXPORT SignatureProvider {
public:
    /// 64 bytes.
    static CryptoBytes sign(const CryptoBytes& privateKey, const CryptoBytes& data);

    /// Throws RuntimeException, saying why, unless the bytes are one Ed25519 public key as DER SubjectPublicKeyInfo.
    static void requirePublicKey(const CryptoBytes& publicKey);

    /// A signature that does not match, whatever its length, is no error but false.
    static bool verify(const CryptoBytes& publicKey, const CryptoBytes& data, const CryptoBytes& signature);
};

} // namespace bv
