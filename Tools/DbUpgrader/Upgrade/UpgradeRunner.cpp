#include "DbUpgrader/Upgrade/UpgradeRunner.h"

#include "DbUpgrader/Log/UpgradeLog.h"
#include "DbUpgrader/Server/ServerProcess.h"

#include <charconv>

namespace bv::upgrader {

std::string InstallationPaths::serverProgram(const Release& release) const
{
    return serverRootFolder + "/" + release.name + "/mongod";
}

const InstallationPaths& installationPaths()
{
    static const InstallationPaths paths = [] {
        const std::string folder = programFolder();
        const size_t slash = folder.rfind('/');
        return InstallationPaths{
            (slash == std::string::npos ? folder : folder.substr(0, slash)) + "/MongoDB_Server",
            {{"4.4.29", {4, 4}}, {"5.0.28", {5, 0}}, {"6.0.16", {6, 0}}, {"7.0.14", {7, 0}}},
        };
    }();
    return paths;
}

ServerEndpoint UpgradeRunner::endpoint() const
{
    uint16_t port = 0;
    std::from_chars(m_config.port.data(), m_config.port.data() + m_config.port.size(), port);
    return {m_config.connectionHost(), port, m_config.account};
}

std::optional<CompatibilityVersion> UpgradeRunner::detectFeatureCompatibilityVersion(int installedMajor) const
{
    log("Run mongoDB server with settings: " + m_config.describe());
    for (const Release& release : installationPaths().releases) {
        if (release.version.major < installedMajor)
            continue;
        std::optional<ServerProcess> server;
        try {
            server.emplace(
                ServerProcess::start(installationPaths().serverProgram(release), m_upgradeConfigPath, endpoint()));
        } catch (const std::exception& error) {
            log("Failed to start the server of version " + release.name +
                ". Assuming a not matching feature compatibility version and proceeding with next server. Error "
                "message:" +
                error.what() + "\n");
            continue;
        }
        try {
            const ShellExecutor shell = ShellExecutor::connect(m_config);
            const CompatibilityVersion version = shell.getFeatureCompatibilityVersion();
            log("Shut down database.\n");
            shell.shutdownServer();
            log("Terminate process.\n");
            server->stop();
            return version;
        } catch (const std::exception& error) {
            log("Failed to request the current server compatibility version. Error: " + std::string(error.what()));
        }
    }
    return std::nullopt;
}

std::vector<Release> UpgradeRunner::stepsFrom(CompatibilityVersion data)
{
    std::vector<Release> steps;
    for (const Release& release : installationPaths().releases)
        if (release.version > data)
            steps.push_back(release);
    return steps;
}

void UpgradeRunner::performUpgradeToVersion(const Release& release) const
{
    log("Performing upgrade to version " + release.name + "\n");
    ServerProcess server =
        ServerProcess::start(installationPaths().serverProgram(release), m_upgradeConfigPath, endpoint());
    {
        const ShellExecutor shell = ShellExecutor::connect(m_config);
        shell.setFeatureCompatibilityVersion(release.name);
        shell.shutdownServer();
    }
    if (!server.stop())
        throw std::runtime_error("The server of version " + release.name +
                                 " did not shut down by itself and was killed; its data may not be closed cleanly.");
}

} // namespace bv::upgrader
