#pragma once

#include "BVCrypto/Export.h"
#include "BVCrypto/Keys/CryptoKeyPair.h"

#include <string>

namespace bv {

/// Keeps key pairs under IDs that the caller chooses, and signs with them, so that no private key has to leave it.
class BV_CRYPTO_EXPORT CryptoKeyStore {
public:
    virtual ~CryptoKeyStore() = default;

    /// Whether both keys of the pair are there.
    virtual bool hasKey(const std::string& keyID) const = 0;
    /// Returns the ID under which the new pair is kept. Throws ObjectAlreadyExistsException for an ID in use.
    virtual std::string createKey(const std::string& keyID) = 0;
    virtual CryptoBytes getPublicKey(const std::string& keyID) const = 0;
    /// False when there is no such key or it could not be removed.
    virtual bool removeKey(const std::string& keyID) = 0;

    virtual CryptoBytes sign(const std::string& keyID, const CryptoBytes& data) const = 0;
    virtual bool verify(const std::string& keyID, const CryptoBytes& data, const CryptoBytes& signature) const = 0;
};

} // namespace bv
