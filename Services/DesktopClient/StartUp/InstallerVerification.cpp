#include "DesktopClient/StartUp/InstallerVerification.h"

#include "BVCore/Text/String.h"
#include "BVCrypto/Keys/SignatureProvider.h"

#include <cstdlib>
#include <fstream>
#include <iterator>

namespace {

std::optional<bv::CryptoBytes> readFile(const std::filesystem::path& path)
{
    std::ifstream file(path, std::ios::binary);
    if (!file)
        return std::nullopt;
    return bv::CryptoBytes(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

} // namespace

std::optional<std::string> verifyInstaller(const std::filesystem::path& installer)
{
    const char* key = std::getenv("BRAVINE_INSTALLER_PUBLIC_KEY");
    return verifyInstaller(installer, key ? key : "");
}

std::optional<std::string> verifyInstaller(const std::filesystem::path& installer, const std::string& publicKey)
{
    const std::string failed = "The update failed the verification and was deleted: ";
    if (publicKey.empty())
        return failed + "no publisher key is configured.";
    bv::CryptoBytes key;
    try {
        key = bv::String::bytesFromBase64Url(publicKey);
    } catch (const std::exception&) {
        return failed + "the configured publisher key is not readable.";
    }
    const auto content = readFile(installer);
    if (!content)
        return failed + "the installer cannot be read.";
    std::filesystem::path signaturePath = installer;
    signaturePath += ".sig";
    const auto signature = readFile(signaturePath);
    if (!signature)
        return failed + "the installer has no signature.";
    try {
        if (bv::SignatureProvider::verify(key, *content, *signature))
            return std::nullopt;
    } catch (const std::exception&) {
        return failed + "the configured publisher key is not readable.";
    }
    return failed + "the signature does not match.";
}
