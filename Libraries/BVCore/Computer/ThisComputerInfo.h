#pragma once

#include "BVCore/Computer/SystemServiceConfigInfo.h"
#include "BVSystem/Types/Flags.h"

#include <array>

namespace bv {

/// What this machine's installation is configured with: the system's environment variables and the database server's
/// service. What is missing or unreadable stays empty and is logged; nothing throws.
class BV_CORE_EXPORT ThisComputerInfo {
public:
    enum InformationModeFlag {
        Environment = 0x1,
        MongoDBConfig = 0x2,
        /// Only together with MongoDBConfig.
        MongoDBConfigFileContent = 0x4
    };
    friend BV_FLAG_OPERATORS(InformationModeFlag);
    using InformationMode = Flags<InformationModeFlag>;

    enum EnvironemntEntry : int {
        DevRoot,
        LoggingURL,
        LoggingMode,
        AdminPort,
        AuthorizationPort,
        CertificatePath,
        DownloadPort,
        HubSessionServicePort,
        SiteSessionServicePort,
        HubDirectoryServicePort,
        SiteDirectoryServicePort,
        GlobalTimeout,
        MongoDBAddress,
        ServicesAddress
    };

    struct EnvData {
        bool gathered = false;
        /// By EnvironemntEntry.
        std::array<std::string, ServicesAddress + 1> values;
    };

    struct MongoData {
        bool found = false;
        SystemServiceConfigInfo serviceConfig;
        std::string configFileContent;
    };

    explicit ThisComputerInfo(InformationMode mode = {}) { gatherInformation(mode); }

    ThisComputerInfo& gatherInformation(InformationMode mode);

    const EnvData& getEnvData() const { return m_environment; }
    const MongoData& getMongoData() const { return m_database; }

    /// A report of what has been gathered, with the passwords of the configuration file masked.
    std::string toInfoString() const;
    static std::string toInfoString(InformationMode mode) { return ThisComputerInfo(mode).toInfoString(); }

    /// The variable's value in this process, or else in the machine environment; empty when neither sets it.
    static std::string getEnvEntry(EnvironemntEntry entry);

private:
    void gatherEnvData();
    void gatherMongoDBData();
    void gatherMongoDBConfigFileContent();

    EnvData m_environment;
    MongoData m_database;
};

} // namespace bv
