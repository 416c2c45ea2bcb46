#pragma once

#include "DbUpgrader/Configuration/MongoConfig.h"
#include "DbUpgrader/Server/ServerProcess.h"
#include "DbUpgrader/Upgrade/ShellExecutor.h"

#include <optional>
#include <string>
#include <vector>

namespace bv::upgrader {

/// A server release that the upgrade runs, and the feature compatibility version that its step sets.
struct Release {
    std::string name;
    CompatibilityVersion version;
};

/// Where the releases lie: "MongoDB_Server/<release>/mongod" in the folder above this program's.
struct InstallationPaths {
    std::string serverRootFolder;
    /// Oldest first.
    std::vector<Release> releases;

    std::string serverProgram(const Release& release) const;
    std::string upgradeConfigPath() const { return serverRootFolder + "/mongod.cfg"; }
};

const InstallationPaths& installationPaths();

/// The steps of one upgrade, each run by a temporary server of its release on the upgrade configuration.
class UpgradeRunner {
public:
    UpgradeRunner(const MongoConfig& config, std::string upgradeConfigPath)
        : m_config(config), m_upgradeConfigPath(std::move(upgradeConfigPath))
    {}

    /// Asks the releases from the installed major version upwards, the first one that opens the data answering.
    /// Empty when none did. Never throws.
    std::optional<CompatibilityVersion> detectFeatureCompatibilityVersion(int installedMajor) const;

    /// The releases whose step the data still needs, oldest first.
    static std::vector<Release> stepsFrom(CompatibilityVersion data);

    /// One step. Throws std::runtime_error; a server that still runs is ended on the way out.
    void performUpgradeToVersion(const Release& release) const;

private:
    ServerEndpoint endpoint() const;

    const MongoConfig& m_config;
    std::string m_upgradeConfigPath;
};

} // namespace bv::upgrader
