#include "BVCore/Credentials/UserCredentials.h"
#include "BVCore/Text/EncodingConverters.h"
#include "BVCore/Text/EncodingGuesser.h"
#include "BVDbSetup/Configuration/ConfigurationLines.h"
#include "BVSystem/Machine/MachineEnvironment.h"
#include "BVSystem/Machine/ServiceManager.h"

#include <unistd.h>

#include <charconv>
#include <filesystem>
#include <iostream>

using namespace bv;
using namespace bv::dbsetup;
namespace fs = std::filesystem;

namespace {

constexpr char passwordVariable[] = "BRAVINE_MONGODB_PWD";

struct Arguments {
    fs::path configurationFile;
    std::string dataFolder;
    std::string logFolder;
    std::string bindAddress;
    std::string port;
    std::string password;
    fs::path scriptFile;
};

/// Every argument ends up in a file, where a line break would add lines of its own.
Arguments readArguments(char* argv[])
{
    Arguments arguments{argv[1], argv[2], argv[3], argv[4], argv[5], argv[6], argv[7]};
    // "-" keeps the password out of the process list, which every user of the machine can read.
    if (arguments.password == "-" && !std::getline(std::cin, arguments.password))
        throw std::invalid_argument("No password on the standard input");
    const std::pair<const char*, const std::string*> texts[] = {{"The data folder", &arguments.dataFolder},
                                                                {"The log folder", &arguments.logFolder},
                                                                {"The bind address", &arguments.bindAddress},
                                                                {"The port", &arguments.port},
                                                                {"The password", &arguments.password}};
    for (const auto& [what, text] : texts)
        ConfigurationLines::requireSingleLine(what, *text);
    int port = 0;
    const auto [end, error] =
        std::from_chars(arguments.port.data(), arguments.port.data() + arguments.port.size(), port);
    if (error != std::errc() || end != arguments.port.data() + arguments.port.size() || port < 1 || port > 65535)
        throw std::invalid_argument("The port must be a number from 1 to 65535: " + arguments.port);
    if (arguments.dataFolder.empty() || arguments.logFolder.empty() || arguments.bindAddress.empty())
        throw std::invalid_argument("The data folder, log folder and bind address must not be empty");
    return arguments;
}

/// The server's account, as its service names it; empty without one.
std::string serverAccount()
{
    try {
        if (const auto service = ServiceManager::findService(ServiceManager::DatabaseServiceName))
            return service->user;
    } catch (const std::system_error&) {
        // Without a service manager the folders stay with whoever runs the tool.
    }
    return {};
}

void createFolder(const std::string& folder, const std::string& account)
{
    std::error_code error;
    fs::create_directories(folder, error);
    if (error)
        throw std::runtime_error("ERROR: Directory could not be created: " + folder + " (" + error.message() + ")");
    if (!account.empty() && account != "root" && geteuid() == 0)
        FileSystem::changeOwner(folder, account, false);
}

/// The server starts without authentication, so that the set-up script can create the administrator, and trusts the
/// system's certificate authorities for TLS.
ConfigurationLines rewriteConfiguration(const Arguments& arguments)
{
    ConfigurationLines configuration = ConfigurationLines::read(arguments.configurationFile);
    if (!configuration.hasSection("security"))
        for (std::string& line : configuration.getLines())
            if (line.starts_with("#security:")) {
                line.erase(0, 1);
                break;
            }
    configuration.set({"storage", "dbPath"}, arguments.dataFolder);
    configuration.set({"systemLog", "path"}, (fs::path(arguments.logFolder) / "mongodb.log").string());
    if (!configuration.get({"systemLog", "destination"}))
        configuration.set({"systemLog", "destination"}, "file");
    configuration.set({"net", "bindIp"}, arguments.bindAddress);
    configuration.set({"net", "port"}, arguments.port);
    configuration.set({"security", "authorization"}, "disabled");
    configuration.set({"setParameter", "tlsUseSystemCA"}, "true");
    return configuration;
}

std::string scriptText(const std::string& password)
{
    std::string text;
    for (const char character : password) {
        if (character == '"' || character == '\\')
            text += '\\';
        text += character;
    }
    return "    pwd: \"" + text + "\",";
}

ConfigurationLines scriptCopy(const Arguments& arguments)
{
    ConfigurationLines script = ConfigurationLines::read(arguments.scriptFile);
    for (std::string& line : script.getLines())
        if (ConfigurationLines::matchesKey(line, "pwd:"))
            line = scriptText(arguments.password);
    return script;
}

/// Not in the machine environment, which every user reads, but in the secrets beside it.
void storeScrambledPassword(const std::string& password)
{
    UserCredentials credentials;
    credentials.setPassword(password);
    MachineEnvironment secrets(MachineEnvironment::getSecretsPath());
    secrets.set(passwordVariable, credentials.getEncryptedPassword());
    try {
        secrets.save(FileSystem::Access::OwnerOnly);
    } catch (const std::exception& error) {
        throw std::runtime_error("Cannot store the password in " + secrets.getPath().string() + ": " + error.what());
    }
}

} // namespace

int main(int argc, char* argv[])
{
    if (argc < 8) {
        std::cout << "Usage: DbSetupPlain <config file path> <data folder> <log folder> <bind address> <port> "
                     "<admin password, or - to read it from the standard input> <set-up script path>\n";
        return 1;
    }
    try {
        Arguments arguments = readArguments(argv);
        if (EncodingGuesser()(arguments.password.data(), arguments.password.size()) == TextEncoding::ISO88591)
            arguments.password = EncodingConverter_ISO88591ToUTF8()(arguments.password);

        // Both files are read before anything is written, so that a wrong path changes nothing.
        const ConfigurationLines configuration = rewriteConfiguration(arguments);
        const ConfigurationLines script = scriptCopy(arguments);

        const std::string account = serverAccount();
        createFolder(arguments.dataFolder, account);
        createFolder(arguments.logFolder, account);
        configuration.write(arguments.configurationFile);
        // The copy holds the password in the clear, so only its owner may read it; whoever runs it removes it.
        script.write(arguments.scriptFile.string() + "_tmp", FileSystem::Access::OwnerOnly);
        storeScrambledPassword(arguments.password);
    } catch (const std::exception& error) {
        std::cout << error.what() << "\n";
        return 1;
    }
    return 0;
}
