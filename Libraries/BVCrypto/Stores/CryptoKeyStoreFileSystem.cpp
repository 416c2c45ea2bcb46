/*
 * Stores key pairs as files, one folder for each ID. Creation writes both files into a draft
 * folder inside the root and then renames that folder to its final name, so readers do not meet a
 * half-written pair. Signing and verifying read the key file afresh on each call and leave the
 * cryptography to SignatureProvider. The object itself holds only the root path, so copies of it
 * and other processes work on the same keys.
 */
#include "BVCrypto/Stores/CryptoKeyStoreFileSystem.h"

#include "BVCore/Logging/Log.h"
#include "BVCore/Text/String.h"
#include "BVCrypto/Keys/CryptoKeyGenerator.h"
#include "BVCrypto/Keys/SignatureProvider.h"
#include "BVSystem/Exceptions/Exception.h"
#include "BVSystem/Files/FileSystem.h"
#include "BVSystem/Files/ScratchFolder.h"

namespace bv {
namespace {

namespace fs = std::filesystem;

constexpr const char* PublicKeyFile = "public.key";
constexpr const char* PrivateKeyFile = "private.key";

ScratchFolder createDraftFolder(const fs::path& root, const std::string& keyID)
{
    // The root may have gone since the constructor ran. The draft lies inside it because a rename
    // cannot cross file systems.
    fs::create_directories(root);
    try {
        return ScratchFolder(".draft", root);
    } catch (const FileException&) {
        throw FileOpenException("Failed to create key directory for key ID: " + keyID);
    }
}

// Turns the file layer's open and write errors into the one type that the store promises,
// FileOpenException.
void writeKeyToFile(const fs::path& file, const CryptoBytes& key, FileSystem::Access access)
{
    try {
        FileSystem::replaceFile(file, {reinterpret_cast<const char*>(key.data()), key.size()}, access);
    } catch (const FileOpenException&) {
        throw FileOpenException("Failed to open key file for writing");
    } catch (const FileWriteException&) {
        throw FileOpenException("Failed to write key data to file");
    }
}

} // namespace

CryptoKeyStoreFileSystem::CryptoKeyStoreFileSystem(fs::path root, bool createIfMissing) : m_root(std::move(root))
{
    // An existing root is accepted whatever createIfMissing says.
    if (fs::exists(m_root))
        return;
    if (!createIfMissing)
        throw DirectoryNotFoundException("Key store path does not exist: " + m_root.generic_string());

    std::error_code error;
    fs::create_directories(m_root, error);
    if (error)
        throw DirectoryNotFoundException("Failed to create key store path: " + m_root.generic_string());
}

bool CryptoKeyStoreFileSystem::hasKey(const std::string& keyID) const
{
    const fs::path folder = keyToPath(keyID);
    return fs::exists(folder / PrivateKeyFile) && fs::exists(folder / PublicKeyFile);
}

std::string CryptoKeyStoreFileSystem::createKey(const std::string& keyID)
{
    // Generated before the disk is touched, so a failure here leaves no folder behind.
    const CryptoKeyPair pair = CryptoKeyGenerator::generateAsymmetricKeyPair();
    ScratchFolder draft = createDraftFolder(m_root, keyID);
    writeKeyToFile(draft.getPath() / PublicKeyFile, pair.getPublicKey(), FileSystem::Access::Default);
    writeKeyToFile(draft.getPath() / PrivateKeyFile, pair.getPrivateKey(), FileSystem::Access::OwnerOnly);
    install(draft.getPath(), keyID);
    // Only after install has succeeded: if a step above throws, the draft is still deleted with
    // its key files.
    draft.keep();
    return keyID;
}

void CryptoKeyStoreFileSystem::install(const fs::path& draft, const std::string& keyID) const
{
    // Renaming fails on a folder with content, so of two processes that create the same key only one succeeds.
    const fs::path folder = keyToPath(keyID);
    std::error_code error;
    fs::rename(draft, folder, error);
    if (!error)
        return;
    // No folder stands in the way, so the rename failed for some other reason, such as missing
    // write permission.
    if (!fs::exists(folder, error))
        throw FileOpenException("Failed to create key directory for key ID: " + keyID);

    // The folder of the empty ID is the root itself.
    if (keyID.empty() || hasKey(keyID) || !fs::is_directory(folder))
        throw ObjectAlreadyExistsException("Key with ID \"" + keyID + "\" already exists in the key store.");
    // What remains is a folder with content but without both key files, such as one from a removal
    // that stopped halfway. It has to go first, since a rename replaces only an empty folder. The
    // second rename has no error code, so it throws if the name is taken again in the meantime.
    fs::remove_all(folder);
    fs::rename(draft, folder);
}

CryptoBytes CryptoKeyStoreFileSystem::getPublicKey(const std::string& keyID) const
{
    return getKey(keyID, PublicKeyFile);
}

bool CryptoKeyStoreFileSystem::removeKey(const std::string& keyID)
{
    if (!hasKey(keyID))
        return false;

    const fs::path folder = keyToPath(keyID);
    try {
        // Once the first file is gone, hasKey reports false. A removal that stops after it leaves
        // an incomplete pair, which createKey replaces.
        fs::remove(folder / PublicKeyFile);
        fs::remove(folder / PrivateKeyFile);
        fs::remove(folder);
        return true;
    } catch (const fs::filesystem_error& error) {
        BV_LOG_ERROR("Failed to remove key with ID \"" + keyID + "\" from the key store: " + error.what());
        return false;
    }
}

CryptoBytes CryptoKeyStoreFileSystem::sign(const std::string& keyID, const CryptoBytes& data) const
{
    return SignatureProvider::sign(getKey(keyID, PrivateKeyFile), data);
}

bool CryptoKeyStoreFileSystem::verify(const std::string& keyID, const CryptoBytes& data,
                                      const CryptoBytes& signature) const
{
    return SignatureProvider::verify(getPublicKey(keyID), data, signature);
}

// "abc" becomes "616263", so separators or dots in an ID cannot lead out of the root. Two digits
// for each byte make 254 characters of 127 bytes, just below the usual limit of 255 for a file
// name.
fs::path CryptoKeyStoreFileSystem::keyToPath(const std::string& keyID) const
{
    return m_root / String::toHex(keyID);
}

CryptoBytes CryptoKeyStoreFileSystem::getKey(const std::string& keyID, const char* fileName) const
{
    try {
        const std::string bytes = FileSystem::readFile(keyToPath(keyID) / fileName);
        return {bytes.begin(), bytes.end()};
    } catch (const FileOpenException&) {
        throw FileOpenException("Failed to open key file for key ID: " + keyID);
    } catch (const FileReadException&) {
        throw FileOpenException("Failed to read key data from file for key ID: " + keyID);
    }
}

} // namespace bv
