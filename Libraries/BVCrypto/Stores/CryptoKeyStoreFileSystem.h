#pragma once

#include "BVCrypto/Stores/CryptoKeyStore.h"

#include <filesystem>

namespace bv {

/// Keeps each pair as "public.key" and "private.key" in a folder that only the user can enter.
///
/// The folder's name is the ID in hexadecimal, so an ID may hold any 1 to 127 bytes. Several processes may share a
/// root. A key file that cannot be read or written throws FileOpenException.
class BV_CRYPTO_EXPORT CryptoKeyStoreFileSystem : public CryptoKeyStore {
public:
    /// Throws DirectoryNotFoundException when the root is missing and is not or cannot be created.
    CryptoKeyStoreFileSystem(std::filesystem::path root, bool createIfMissing);

    bool hasKey(const std::string& keyID) const override;
    /// The pair appears whole or not at all, and takes the place of an incomplete one.
    std::string createKey(const std::string& keyID) override;
    CryptoBytes getPublicKey(const std::string& keyID) const override;
    bool removeKey(const std::string& keyID) override;

    CryptoBytes sign(const std::string& keyID, const CryptoBytes& data) const override;
    bool verify(const std::string& keyID, const CryptoBytes& data, const CryptoBytes& signature) const override;

private:
    std::filesystem::path keyToPath(const std::string& keyID) const;
    CryptoBytes getKey(const std::string& keyID, const char* fileName) const;
    void install(const std::filesystem::path& draft, const std::string& keyID) const;

    std::filesystem::path m_root;
};

} // namespace bv
