#pragma once

#include <cstdint>
#include <filesystem>

namespace bv::host {

/// The desktop client's installer: the one beside the program if there is one, else that of the development tree.
std::filesystem::path findInstaller(const std::filesystem::path& programFolder);

/// Offers a welcome page and the installer over plain HTTP, in the background, until the process ends.
/// A port that cannot be bound is reported, and the service carries on without the download.
void startInstallerServer(uint16_t port, const std::filesystem::path& installer);

} // namespace bv::host
