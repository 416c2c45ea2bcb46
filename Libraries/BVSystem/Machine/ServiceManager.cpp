#include "BVSystem/Machine/ServiceManager.h"

#include "BVSystem/Processes/ChildProcess.h"

#include <map>
#include <sstream>
#include <system_error>

namespace bv {
namespace {

std::map<std::string, std::string> readProperties(const std::string& unit)
{
    const ChildProcess::Outcome outcome = ChildProcess::run({
        .program = "systemctl",
        .arguments = {"show", "--property=LoadState,Description,UnitFileState,ExecStart", "--", unit},
        .errors = ProcessOptions::Output::Discard,
    });
    if (outcome.exitCode != 0)
        throw std::system_error(std::make_error_code(std::errc::not_connected), "systemctl");

    std::map<std::string, std::string> properties;
    std::istringstream lines(outcome.output);
    for (std::string line; std::getline(lines, line);) {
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
    return rest.substr(0, rest.find(" ; "));
}

ServiceManager::StartType toStartType(const std::string& unitFileState)
{
    using enum ServiceManager::StartType;
    if (unitFileState.starts_with("enabled"))
        return Automatic;
    if (unitFileState.starts_with("masked"))
        return Disabled;
    // What systemd calls disabled can still be started by hand.
    return unitFileState == "disabled" || unitFileState == "static" ? Manual : Unknown;
}

} // namespace

std::optional<ServiceManager::Service> ServiceManager::findService(const std::string& name)
{
    const std::string unit = name.ends_with(".service") ? name : name + ".service";
    auto properties = readProperties(unit);
    if (properties["LoadState"] != "loaded" && properties["LoadState"] != "masked")
        return name == DatabaseServiceName ? findService("mongod") : std::nullopt;
    return Service{unit, properties["Description"], toCommandLine(properties["ExecStart"]),
                   toStartType(properties["UnitFileState"])};
}

} // namespace bv
