#pragma once

#include "BVCrypto/Stores/CryptoKeyStore.h"

#include <memory>

namespace bv {

/// Holds the process's key store. Set it at start-up, before other threads use it: nothing here is locked.
class BV_CRYPTO_EXPORT GlobalCryptoKeyStore {
public:
    GlobalCryptoKeyStore() = delete;

    /// Throws ObjectAlreadyExistsException while a store is held.
    static void setKeyStore(std::unique_ptr<CryptoKeyStore> store);
    /// Null when none is held.
    static std::unique_ptr<CryptoKeyStore> takeKeyStore();

    /// The store's operations. They throw NotInitializedException when none is held.
    static bool hasKey(const std::string& keyID) { return getExistingKeyStore().hasKey(keyID); }
    static std::string createKey(const std::string& keyID) { return getExistingKeyStore().createKey(keyID); }
    static CryptoBytes getPublicKey(const std::string& keyID) { return getExistingKeyStore().getPublicKey(keyID); }
    static bool removeKey(const std::string& keyID) { return getExistingKeyStore().removeKey(keyID); }
    static CryptoBytes sign(const std::string& keyID, const CryptoBytes& data)
    {
        return getExistingKeyStore().sign(keyID, data);
    }

private:
    static CryptoKeyStore& getExistingKeyStore();
};

} // namespace bv
