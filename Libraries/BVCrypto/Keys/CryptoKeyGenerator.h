#pragma once

#include "BVCrypto/Export.h"
#include "BVCrypto/Keys/CryptoKeyPair.h"

namespace bv {

class BV_CRYPTO_EXPORT CryptoKeyGenerator {
public:
    /// A new Ed25519 pair. Throws RuntimeException.
    static CryptoKeyPair generateAsymmetricKeyPair();
};

} // namespace bv
