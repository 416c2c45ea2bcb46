/*
 * Asks systemd about services, and stops them, by running systemctl and reading its text.
 * readProperties turns the output of "systemctl show" into a map, from which findService builds a
 * Service and getState picks a State. stop runs a command of its own and turns a failure into an
 * exception. Names without ".service" get it added before systemctl sees them.
 */
#include "BVSystem/Machine/ServiceManager.h"

#include "BVSystem/Processes/ChildProcess.h"

#include <map>
#include <sstream>
#include <system_error>

namespace bv {
namespace {

std::map<std::string, std::string>
readProperties(const std::string& unit, const std::string& names = "LoadState,Description,UnitFileState,ExecStart,User")
{
    // The "--" ends the options, so a unit name that begins with a dash is not read as one.
    const ChildProcess::Outcome outcome = ChildProcess::run({
        .program = "systemctl",
        .arguments = {"show", "--property=" + names, "--", unit},
        .errors = ProcessOptions::Output::Discard,
    });
    // For an unknown unit systemctl show still succeeds and reports it in LoadState, so a failure
    // here concerns the manager and not the unit.
    if (outcome.exitCode != 0)
        throw std::system_error(std::make_error_code(std::errc::not_connected), "systemctl");

    std::map<std::string, std::string> properties;
    std::istringstream lines(outcome.output);
    for (std::string line; std::getline(lines, line);) {
        // Only the first "=" separates, since values such as ExecStart contain more of them. Of a
        // repeated name the first line is kept.
        if (const size_t equals = line.find('='); equals != std::string::npos)
            properties.emplace(line.substr(0, equals), line.substr(equals + 1));
    }
    return properties;
}

/// From "{ path=/usr/bin/program ; argv[]=/usr/bin/program --option ; ignore_errors=no ; ... }".
std::string toCommandLine(const std::string& execStart)
{
    constexpr std::string_view marker = "argv[]=";
    const size_t start = execStart.find(marker);
    if (start == std::string::npos)
        return {};
    const std::string rest = execStart.substr(start + marker.size());
    // The example above gives "/usr/bin/program --option". Without a further " ; " the search
    // finds nothing and the whole rest is taken.
    return rest.substr(0, rest.find(" ; "));
}

ServiceManager::StartType toStartType(const std::string& unitFileState)
{
    using enum ServiceManager::StartType;
    // Comparing only the beginning also covers "enabled-runtime", and below "masked-runtime".
    if (unitFileState.starts_with("enabled"))
        return Automatic;
    if (unitFileState.starts_with("masked"))
        return Disabled;
    // What systemd calls disabled can still be started by hand.
    return unitFileState == "disabled" || unitFileState == "static" ? Manual : Unknown;
}

std::vector<std::string> splitWords(const std::string& commandLine)
{
    std::vector<std::string> words;
    std::istringstream stream(commandLine);
    for (std::string word; stream >> word;)
        words.push_back(word);
    return words;
}

std::string toUnit(const std::string& name)
{
    return name.ends_with(".service") ? name : name + ".service";
}

} // namespace

const std::string& ServiceManager::Service::getProgram() const
{
    // The result is a reference, so the empty string must outlive the call.
    static const std::string none;
    return arguments.empty() ? none : arguments.front();
}

std::string ServiceManager::Service::getConfigurationFile() const
{
    // Starts at 1 because word 0 is the program. The first match wins, and a "--config" or "-f"
    // that is the last word has no value and is passed over.
    for (size_t i = 1; i < arguments.size(); ++i) {
        const std::string& word = arguments[i];
        if ((word == "--config" || word == "-f") && i + 1 < arguments.size())
            return arguments[i + 1];
        if (word.starts_with("--config="))
            return word.substr(9);
    }
    return {};
}

ServiceManager::State ServiceManager::getState(const std::string& unit)
{
    // A property that is absent reads as an empty string, which ends as Unknown.
    const std::string state = readProperties(toUnit(unit), "ActiveState")["ActiveState"];
    using enum State;
    // systemd reports a unit that it does not know as inactive too, so Stopped does not prove that
    // the service exists; findService tells that.
    if (state == "inactive" || state == "failed")
        return Stopped;
    if (state == "deactivating")
        return Stopping;
    if (state == "active" || state == "reloading")
        return Running;
    return state == "activating" ? Starting : Unknown;
}

void ServiceManager::stop(const std::string& unit)
{
    // With --no-block the command returns once the stop is queued, and with --no-ask-password it
    // fails instead of waiting for somebody to type a password.
    const ChildProcess::Outcome outcome = ChildProcess::run({
        .program = "systemctl",
        .arguments = {"stop", "--no-block", "--no-ask-password", "--", toUnit(unit)},
        .output = ProcessOptions::Output::Capture,
        .errors = ProcessOptions::Output::Capture,
    });
    if (outcome.exitCode == 0)
        return;
    std::string message = outcome.output;
    while (!message.empty() && (message.back() == '\n' || message.back() == '\r'))
        message.pop_back();
    // Whether permission was missing is told from the wording alone; a failure with other words is
    // reported as io_error.
    const bool refused = message.find("Access denied") != std::string::npos ||
                         message.find("authentication required") != std::string::npos ||
                         message.find("Authentication is required") != std::string::npos;
    throw std::system_error(std::make_error_code(refused ? std::errc::permission_denied : std::errc::io_error),
                            message.empty() ? "systemctl stop " + unit : message);
}

std::optional<ServiceManager::Service> ServiceManager::findService(const std::string& name)
{
    const std::string unit = toUnit(name);
    auto properties = readProperties(unit);
    // A masked unit counts as found, so that it can be reported as Disabled. The second search
    // ends the recursion, because "mongod" is not DatabaseServiceName.
    if (properties["LoadState"] != "loaded" && properties["LoadState"] != "masked")
        return name == DatabaseServiceName ? findService("mongod") : std::nullopt;
    // A unit without a start command gives an empty command line and no arguments.
    const std::string commandLine = toCommandLine(properties["ExecStart"]);
    return Service{unit,
                   properties["Description"],
                   commandLine,
                   toStartType(properties["UnitFileState"]),
                   splitWords(commandLine),
                   properties["User"]};
}

} // namespace bv
