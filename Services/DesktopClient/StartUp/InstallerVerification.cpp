/*
 * Decides whether a downloaded installer may run, and runs it. verifyInstaller stops at the first
 * thing that is missing or does not fit, going from the key to the installer, its signature file
 * and the comparison. startInstaller makes no such check itself, so a caller has to verify first
 * and then start the same path.
 */
#include "DesktopClient/StartUp/InstallerVerification.h"

#include "BVCore/Text/String.h"
#include "BVCrypto/Keys/SignatureProvider.h"
#include "BVSystem/Processes/ChildProcess.h"
#include "BVSystem/Processes/SystemProcess.h"

#include <cstdlib>
#include <fstream>
#include <iterator>

namespace {

// A file that cannot be opened gives no value, while an empty one gives an empty byte sequence; a
// missing signature and an empty one therefore lead to different messages.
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
    // An unset variable becomes an empty key, which the overload below refuses; a null pointer
    // must not reach the std::string.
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
    // This appends without a separator: Install_Bravine_Frontend.exe becomes
    // Install_Bravine_Frontend.exe.sig, in the same folder.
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

std::string startInstaller(const std::filesystem::path& installer)
{
    // Executable only now that it is verified; started from an argument list.
    std::error_code error;
    std::filesystem::permissions(installer, std::filesystem::perms::owner_exec, std::filesystem::perm_options::add,
                                 error);
    if (error)
        return "The installer could not be started: " + error.message();
    bv::ProcessOptions options;
    options.program = installer;
    options.arguments = {"/S"};
    // downloadInstaller ends the client right after a successful start, so the installer must not
    // depend on this process.
    options.detached = true;
    bv::ChildProcess process;
    const bv::RunResult started = bv::SystemProcess::runApplication(options, process);
    return started.isOk() ? std::string() : "The installer could not be started: " + started.getErrorMessage();
}
