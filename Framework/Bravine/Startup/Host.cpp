#include "Bravine/Startup/Host.h"

#include "BVSystem/Machine/OperatingSystem.h"
#include "BVSystem/Processes/EndProcess.h"
#include "BVSystem/Text/NumberText.h"
#include "Bravine/Installer/InstallerServer.h"
#include "Bravine/Network/Listener.h"
#include "Bravine/Routes/CrossOriginPolicy.h"
#include "Bravine/Routes/ServiceRoutes.h"
#include "Bravine/Service/ServiceLibrary.h"
#include "Bravine/Startup/ServiceUrl.h"
#include "Bravine/Text/Console.h"
#include "Bravine/Tls/TlsServer.h"

namespace bv::host {
namespace {

constexpr int RefusedBySystem = 1;
constexpr int FatalStartupError = 101;

struct CommandLine {
    std::string libraryPath;
    std::array<std::string, 4> initArguments;
    std::string installerPort;
};

CommandLine readCommandLine(std::span<const std::string> arguments)
{
    if (arguments.empty() || arguments.front().empty())
        throw std::runtime_error("Usage: bravine LIBRARY [INIT1 [INIT2 [INIT3 [INIT4 [INSTALLER_PORT]]]]]");

    const auto at = [&](size_t index, const char* fallback = "") {
        return index < arguments.size() ? arguments[index] : fallback;
    };
    return {at(0), {at(1), at(2), at(3), at(4)}, at(5, "80")};
}

/// Runs a step that asks something of the system, and ends the process where that is refused.
template <typename Step>
auto require(Step step)
{
    try {
        return step();
    } catch (const std::exception& error) {
        printError("Error: " + std::string(error.what()));
        endProcess(RefusedBySystem);
    }
}

void initialize(const ServiceLibrary& library, const CommandLine& commandLine)
{
    if (const int result = library.init(commandLine.initArguments); result != 0) {
        printError("Library/Service initialization (" + commandLine.libraryPath + ":init()) failed with exit code " +
                   std::to_string(result));
        endProcess(result);
    }
}

void offerInstaller(const std::string& portText)
{
    const std::filesystem::path program = require(OperatingSystem::getCurrentExecutableFilePath);
    if (!program.has_parent_path())
        throw std::runtime_error("Unable to determine path.");
    const std::optional<uint16_t> port = NumberText::parse<uint16_t>(portText);
    if (!port)
        throw std::runtime_error("The installer port is not a number from 0 to 65535: " + portText);

    startInstallerServer(*port, findInstaller(program.parent_path()));
    printLine("HTTP Server listening on \"0.0.0.0:" + portText + '"');
}

[[noreturn]] void serve(const ServiceLibrary& library, const std::string& url)
{
    const uint16_t port = portOfServiceUrl(url);
    const std::unique_ptr<Listener> listener = require([port] { return std::make_unique<Listener>(port); });
    printLine("HTTPS Server listening on \"0.0.0.0:" + std::to_string(port) + "\" (publishing \"" + url + "\")");

    serveMtls(
        *listener,
        [&library](Request& request, const Peer& peer) {
            return applyCrossOriginPolicy(request,
                                          [&](Request& allowed) { return routeRequest(library, allowed, peer); });
        },
        findBodyLimit);
}

} // namespace

void hostMain(std::span<const std::string> arguments)
{
    // A launcher stops its services with SIGTERM; their scratch folders go with them.
    endProcessOnTerminationSignals();
    try {
        const CommandLine commandLine = readCommandLine(arguments);
        const ServiceLibrary library(commandLine.libraryPath);
        initialize(library, commandLine);
        const std::string url = library.getServiceURL();
        if (library.getName() == "HubSessionService")
            offerInstaller(commandLine.installerPort);
        serve(library, url);
    } catch (...) {
        printError(describeCurrentException());
        endProcess(FatalStartupError);
    }
}

} // namespace bv::host
