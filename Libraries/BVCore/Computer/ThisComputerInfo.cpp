/*
 * Gathers environment settings and the configuration of the database service on this machine and
 * turns them into a text report. gatherInformation fills m_environment and m_database as its mode
 * asks, and toInfoString prints the sections that were gathered, passing the configuration file
 * through secret masking. A single table holds the variable names and report labels, and its order
 * is shared by lookup, gathering and report.
 */
#include "BVCore/Computer/ThisComputerInfo.h"

#include "BVCore/Logging/Log.h"
#include "BVCore/Logging/SecretMasking.h"
#include "BVCore/Text/String.h"
#include "BVSystem/Files/FileSystem.h"
#include "BVSystem/Machine/MachineEnvironment.h"
#include "BVSystem/Machine/ServiceManager.h"

namespace bv {

namespace {

struct EnvironmentVariable {
    const char* name;
    /// Null for a variable that the report leaves out.
    const char* label;
};

/// In the order of EnvironemntEntry.
constexpr EnvironmentVariable variables[] = {
    {"BRAVINE_DEV_ROOT", "Bravine Dev Root:"},
    {"BRAVINE_LOGGING_URL", "Logging URL:"},
    {"BRAVINE_LOGGING_MODE", "Logging Mode:"},
    {"BRAVINE_ADMIN_PORT", "Admin Port:"},
    {"BRAVINE_AUTH_PORT", "Authorization Port:"},
    {"BRAVINE_CERTS_PATH", "Certificate Path:"},
    {"BRAVINE_DOWNLOAD_PORT", "Download Port:"},
    {"BRAVINE_HSS_PORT", "Hub Session Service Port:"},
    {"BRAVINE_SSS_PORT", "Site Session Service Port:"},
    {"BRAVINE_HDS_PORT", "Hub Directory Service Port:"},
    {"BRAVINE_SDR_PORT", "Site Directory Service Port:"},
    {"BRAVINE_GLOBAL_TIMEOUT", nullptr},
    {"BRAVINE_MONGODB_ADDRESS", "MongoDB Address:"},
    {"BRAVINE_SERVICES_ADDRESS", "MongoDB Services Address:"},
};
// Catches a missing or surplus row, but not two rows swapped; the order has to be kept by hand.
static_assert(std::size(variables) == ThisComputerInfo::ServicesAddress + 1);

std::string heading(const std::string& title)
{
    return std::string(75, '-') + "\n         " + title + "\n\n";
}

std::string labelledLine(const char* label, const std::string& value)
{
    return String::fillSuffix(label, 31, ' ') + value + "\n";
}

std::string describe(const ThisComputerInfo::EnvData& environment)
{
    std::string report = heading("ENVIRONMENT");
    for (size_t entry = 0; entry < std::size(variables); ++entry) {
        if (variables[entry].label)
            report += labelledLine(variables[entry].label, environment.values[entry]);
    }
    return report;
}

std::string describe(const ThisComputerInfo::MongoData& database)
{
    const SystemServiceConfigInfo& service = database.serviceConfig;
    std::string report = heading("MONGODB CONFIG");
    report += labelledLine("Service Name:", service.getServiceName());
    report += labelledLine("Display Name:", service.getDisplayName());
    report += labelledLine("Binary Path:", service.getBinaryPath());
    report += labelledLine("Config Path:", service.getConfigPath());
    report += labelledLine("Service Path:", service.getServicePath());
    report += labelledLine("Start Type:", service.getStartType());

    report += "\n" + heading("MONGODB CONFIG FILE CONTENT");
    if (database.configFileContent.empty())
        return report + "\n<Mongo config file is empty>\n";
    // Masking applies to the report only; m_database keeps the content as it was read.
    return report + "File (" + service.getConfigPath() + "):\n\n" +
           maskConfigurationSecrets(database.configFileContent) + "\n";
}

} // namespace

ThisComputerInfo& ThisComputerInfo::gatherInformation(InformationMode mode)
{
    if (mode.has(Environment))
        gatherEnvData();
    if (mode.has(MongoDBConfig))
        gatherMongoDBData();
    // Has to come after the service lookup, which supplies both found and the path of the file to
    // read.
    if (mode.has(MongoDBConfig | MongoDBConfigFileContent) && m_database.found)
        gatherMongoDBConfigFileContent();
    return *this;
}

std::string ThisComputerInfo::toInfoString() const
{
    std::string report = m_environment.gathered ? describe(m_environment) : "";
    // The separating newline is added only when an environment section stands before it.
    if (m_database.found)
        report += (report.empty() ? "" : "\n") + describe(m_database);
    return report;
}

std::string ThisComputerInfo::getEnvEntry(EnvironemntEntry entry)
{
    // The entry is an index into the table, and an enumeration can carry a number outside it. Such
    // an entry is logged and gives an empty string.
    if (entry < 0 || entry >= std::ssize(variables)) {
        BV_LOG_ERROR("Unknown environment entry requeted (" << static_cast<int>(entry) << ")");
        return {};
    }
    return MachineEnvironment::lookUp(variables[entry].name);
}

void ThisComputerInfo::gatherEnvData()
{
    // Reads each row, also the one without a label, which only the report skips.
    for (size_t entry = 0; entry < std::size(variables); ++entry)
        m_environment.values[entry] = getEnvEntry(static_cast<EnvironemntEntry>(entry));
    m_environment.gathered = true;
}

void ThisComputerInfo::gatherMongoDBData()
{
    // Set on each call: after a failed lookup the paths of an earlier load are still there, and
    // only found tells that they do not count.
    m_database.found = m_database.serviceConfig.loadSystemServiceConfig(ServiceManager::DatabaseServiceName);
}

void ThisComputerInfo::gatherMongoDBConfigFileContent()
{
    // An empty path, as when the command line has no "--config", is logged and nothing is read.
    // The size is needed for the call only and is not kept.
    const std::string& path = m_database.serviceConfig.getConfigPath();
    if (path.empty())
        BV_LOG_ERROR("Configuration file path is empty");
    else if (uint64_t size = 0; !FileSystem::readFile(path, m_database.configFileContent, size))
        BV_LOG_ERROR("Failed to open file: \"" + path + "\"");
}

} // namespace bv
