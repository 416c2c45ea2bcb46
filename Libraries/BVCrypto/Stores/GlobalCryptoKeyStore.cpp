/*
 * Keeps one key store for the whole process and hands out a reference to it, which is valid only
 * until the store is taken.
 */
#include "BVCrypto/Stores/GlobalCryptoKeyStore.h"

#include "BVSystem/Exceptions/Exception.h"

namespace bv {
namespace {

// Initialized at compile time, so static initializers elsewhere can already use it.
constinit std::unique_ptr<CryptoKeyStore> heldStore;

} // namespace

void GlobalCryptoKeyStore::setKeyStore(std::unique_ptr<CryptoKeyStore> store)
{
    if (heldStore) {
        throw ObjectAlreadyExistsException("GlobalCryptoKeyStore already has a CryptoKeyStore set. Please take the "
                                           "existing key store before setting a new one.");
    }
    heldStore = std::move(store);
}

std::unique_ptr<CryptoKeyStore> GlobalCryptoKeyStore::takeKeyStore()
{
    // Moving leaves heldStore null, so that setKeyStore accepts a store again.
    return std::move(heldStore);
}

CryptoKeyStore& GlobalCryptoKeyStore::getExistingKeyStore()
{
    if (!heldStore)
        throw NotInitializedException(
            "GlobalCryptoKeyStore has not been initialized with a CryptoKeyStore implementation.");
    return *heldStore;
}

} // namespace bv
