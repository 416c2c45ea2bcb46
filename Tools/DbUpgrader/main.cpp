#include "BVCore/Text/EncodingConverters.h"
#include "BVCore/Text/EncodingGuesser.h"
#include "BVDataStorage/Mongo/Client.h"
#include "BVSystem/Files/FileSystem.h"
#include "BVSystem/Processes/EndProcess.h"
#include "DbUpgrader/Configuration/MongoConfig.h"
#include "DbUpgrader/Log/UpgradeLog.h"
#include "DbUpgrader/Service/MongoService.h"
#include "DbUpgrader/Upgrade/UpgradeRunner.h"

#include <boost/program_options.hpp>
#include <unistd.h>

#include <filesystem>
#include <iostream>

namespace po = boost::program_options;
using namespace bv;
using namespace bv::upgrader;

namespace {

constexpr char addressVariable[] = "BRAVINE_MONGODB_ADDRESS";
/// Where the password may come from instead of the command line, which every user of the machine can read.
constexpr char passwordVariable[] = "BRAVINE_ADMIN_PASSWORD";

std::string serviceName = "MongoDB";

struct ServerVersion {
    std::string text;
    int major = 0;
    int minor = 0;
};

[[noreturn]] void closeApplication(int exitCode)
{
    try {
        log("Closing application.\n\n");
    } catch (const std::exception&) {
        // Without a log there is only the exit code to tell.
    }
    std::cout.flush();
    endProcess(exitCode);
}

constexpr int maxSupportedMajorVersion()
{
    return 7;
}

void applyServiceName(const po::variables_map& options)
{
    if (options.count("ServiceName") == 1) {
        serviceName = options["ServiceName"].as<std::string>();
        log("Using customised service name: " + serviceName + "\n");
    } else {
        log("Using default service name: " + serviceName + "\n");
    }
}

/// "4.2.25" gives 4 and 2. Throws std::runtime_error.
ServerVersion readVersion(std::string text)
{
    ServerVersion version{std::move(text)};
    try {
        version.major = std::stoi(version.text);
        const size_t point = version.text.find('.');
        if (point != std::string::npos)
            version.minor = std::stoi(version.text.substr(point + 1));
    } catch (const std::invalid_argument&) {
        throw std::runtime_error("invalid stoi argument");
    } catch (const std::out_of_range&) {
        throw std::runtime_error("stoi argument out of range");
    }
    return version;
}

bool holdsData(const std::string& path)
{
    std::error_code error;
    const bool exists = std::filesystem::exists(path, error);
    if (error)
        throw std::filesystem::filesystem_error("exists", path, error);
    if (!exists)
        return false;
    const bool empty = std::filesystem::is_empty(path, error);
    if (error)
        throw std::filesystem::filesystem_error("is_empty", path, error);
    return !empty;
}

int checkUpgradeNeeded(ServerVersion& version)
{
    MongoService service;
    service.open(serviceName);
    MongoConfig config(service.binaryPath());
    version = readVersion(config.installedVersion());
    int result = 4;
    if (version.major < maxSupportedMajorVersion()) {
        config.extract();
        result = holdsData(config.dbPath) ? 2 : 3;
    }
    service.close();
    return result;
}

/// The password from the option, "-" for a line of the standard input, or from the environment.
std::optional<std::string> adminPassword(const po::variables_map& options)
{
    if (options.count("AdminPsw") != 1) {
        const char* fromEnvironment = std::getenv(passwordVariable);
        return fromEnvironment && *fromEnvironment ? std::optional<std::string>(fromEnvironment) : std::nullopt;
    }
    std::string password = options["AdminPsw"].as<std::string>();
    if (password == "-" && !std::getline(std::cin, password))
        return std::nullopt;
    return password;
}

void performUpgrade(const std::string& password)
{
    MongoService service;
    service.open(serviceName);
    MongoConfig config(service.binaryPath(), password);
    const ServerVersion version = readVersion(config.installedVersion());
    if (version.major >= maxSupportedMajorVersion())
        throw std::runtime_error(
            "Upgrade not required. MongoDB version is already equal or above what this software suports.");
    config.extract();
    if (!holdsData(config.dbPath))
        throw std::runtime_error("Upgrade not necessary, since MongoDB data directory is not existing or empty.");
    service.stop();

    const std::string upgradeConfigPath = installationPaths().upgradeConfigPath();
    config.writeUpgradeConfig(upgradeConfigPath);
    const UpgradeRunner runner(config, upgradeConfigPath);
    const std::optional<CompatibilityVersion> data = runner.detectFeatureCompatibilityVersion(version.major);
    if (!data)
        throw std::runtime_error("Failed to determine the current fcv.\n");
    const std::vector<Release> steps = UpgradeRunner::stepsFrom(*data);
    if (steps.empty())
        throw std::runtime_error("Upgrade not necessary, since MongoDB data feature compatibility version is already "
                                 "on version " +
                                 std::to_string(maxSupportedMajorVersion()) + ".");
    log("Detected feature compatibility version: " + data->toText() + "\n");
    for (const Release& release : steps)
        runner.performUpgradeToVersion(release);
    service.close();
}

/// The saved configuration takes the place of the one that a new installation wrote. It is copied beside the target
/// and renamed over it, so that the service has a whole file whatever happens.
void setMongoCfg()
{
    MongoService service;
    service.open(serviceName);
    service.stop();
    const MongoConfig config(service.binaryPath());

    const std::string saved = installationPaths().upgradeConfigPath();
    std::error_code error;
    if (!std::filesystem::exists(saved, error)) {
        if (error)
            throw std::filesystem::filesystem_error("exists", saved, error);
        throw std::runtime_error("MongoDb.cfg file not found: " + saved);
    }
    log("Replacing automatically created cfg file: " + config.configPath + "\n");
    log("Copying cfg with former settings to: " + config.configPath + "\n");
    const std::filesystem::path target(config.configPath);
    const std::filesystem::path copy = target.parent_path() / ("." + target.filename().string() + ".new");
    std::filesystem::copy_file(saved, copy, std::filesystem::copy_options::overwrite_existing);
    std::filesystem::permissions(copy, std::filesystem::status(target).permissions());
    if (!config.account.empty() && geteuid() == 0)
        FileSystem::changeOwner(copy, config.account, false);
    std::filesystem::rename(copy, target);
    std::filesystem::remove(saved);
    service.close();
}

bool verifySetup(const po::variables_map& options)
{
    log("Checking environment variable for MongoDB address.\n");
    repairMongoAddressVariable(addressVariable);
    log("Setting service permissions.\n");
    applyServiceName(options);

    MongoService service;
    service.open(serviceName);
    service.stop();
    MongoConfig config(service.binaryPath());
    config.extract();
    bool granted = true;
    for (const std::string* path : {&config.dbPath, &config.logPath, &config.configPath}) {
        std::error_code error;
        if (path->empty() || !std::filesystem::exists(*path, error))
            log("Not there yet, so nothing to give: " + *path + "\n");
        else
            granted = grantServiceAccountAccess(*path, config.account) && granted;
    }
    service.close();
    return granted;
}

void run(int argc, char* argv[])
{
    po::options_description description("Allowed options", 80, 40);
    description.add_options()("Check", "Checks if an upgrade is necessary")("Upgrade",
                                                                            "Performce an upgrade of the database")(
        "MaxVersion", "Get the version that this software will upgrade MongoDB to.")(
        "SetMongoCfg", "Copy the updated mongodb.cfg into the new service directory.")(
        "VerifySetup", "Check if all MongoDB related settings are correct.")("AdminPsw", po::value<std::string>(),
                                                                             "Admin Psw for the database")(
        "ServiceName", po::value<std::string>(), "Name of the MongoDB service")("LogPath", po::value<std::string>(),
                                                                                "Path for the logfile.");
    po::variables_map options;
    po::store(po::parse_command_line(argc, argv, description), options);
    po::notify(options);

    if (options.count("LogPath") == 1)
        logFilePath() = options["LogPath"].as<std::string>() + "/DbUpgrader.log";
    log("Starting DbUpgrader.\n");

    if (options.count("Check") == 1) {
        log("Performing upgrade check\n");
        applyServiceName(options);
        ServerVersion version;
        const int result = checkUpgradeNeeded(version);
        log("Found version: " + version.text + "\n");
        if (result != 2)
            log("No upgrade required.\n");
        std::cout << version.text;
        closeApplication(result);
    }
    if (options.count("Upgrade") == 1) {
        log("Performing upgrade.\n");
        applyServiceName(options);
        std::optional<std::string> password = adminPassword(options);
        if (!password) {
            std::cout << "AdminPsw must be set in order to upgrade";
            log("Application is missing AdminPsw parameter\n");
            closeApplication(1);
        }
        // The console shows only what the caller reads; the driver's own lines go to the log.
        mongo::Client::setLogReceiver([](std::string_view level, std::string_view domain, std::string_view message) {
            log("Driver " + std::string(level) + " (" + std::string(domain) + "): " + std::string(message));
        });
        if (EncodingGuesser()(password->data(), password->size()) == TextEncoding::ISO88591) {
            log("Admin password is given in ISO88591 encoding. Convert.");
            *password = EncodingConverter_ISO88591ToUTF8()(*password);
        }
        performUpgrade(*password);
        closeApplication(0);
    }
    if (options.count("SetMongoCfg") == 1) {
        log("Setting mongodb.cfg of service.\n");
        applyServiceName(options);
        setMongoCfg();
        closeApplication(0);
    }
    if (options.count("MaxVersion") == 1) {
        std::cout << maxSupportedMajorVersion();
        closeApplication(0);
    }
    if (options.count("VerifySetup") == 1) {
        log("Verifying valid settings.\n");
        applyServiceName(options);
        closeApplication(verifySetup(options) ? 0 : 1);
    }
    log("Execution without parameter.\n");
    std::cout << "Missing parameter for the execution\n";
    closeApplication(1);
}

} // namespace

int main(int argc, char* argv[])
{
    try {
        run(argc, argv);
    } catch (const std::exception& error) {
        std::cout << "Error occured: " << error.what();
        try {
            log("Error occured: " + std::string(error.what()) + "Closing application.\n\n");
        } catch (const std::exception&) {
            // The log itself is what failed.
            std::cout.flush();
            endProcess(1);
        }
        closeApplication(1);
    }
}
