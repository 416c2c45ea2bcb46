#pragma once

#include <filesystem>
#include <optional>
#include <string>

/// The name under which the hub session service offers the client installer.
inline constexpr char installerFileName[] = "Install_Bravine_Frontend.exe";

/// Checks the installer against its detached Ed25519 signature "<installer>.sig" and the publisher key that
/// BRAVINE_INSTALLER_PUBLIC_KEY holds (Base64url of its DER form). No value when both agree; otherwise the
/// reason, and the installer must not run.
std::optional<std::string> verifyInstaller(const std::filesystem::path& installer);
std::optional<std::string> verifyInstaller(const std::filesystem::path& installer, const std::string& publicKey);

/// Makes the verified installer executable and starts it silently, detached from the client. Empty once it runs;
/// otherwise why it could not be started, and the client goes on with the version at hand.
std::string startInstaller(const std::filesystem::path& installer);
