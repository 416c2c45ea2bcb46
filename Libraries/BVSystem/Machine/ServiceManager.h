#pragma once

#include "BVSystem/Export.h"

#include <optional>
#include <string>
#include <vector>

namespace bv {

/// The machine's service manager, systemd. It is asked through the "systemctl" on PATH, which tests replace.
class BV_SYSTEM_EXPORT ServiceManager {
public:
    /// The numbers appear in reports.
    enum class StartType { Boot, System, Automatic, Manual, Disabled, Unknown };
    /// Whether the service runs, as systemd's "ActiveState" says.
    enum class State { Stopped, Stopping, Running, Starting, Unknown };

    struct Service {
        /// The name under which systemd knows it.
        std::string unit;
        std::string description;
        std::string commandLine;
        StartType startType = StartType::Unknown;
        /// The start command split into words: the program first. systemd shows it without quotes, so a path with a
        /// blank in it arrives in pieces.
        std::vector<std::string> arguments;
        /// The account that it runs as; empty for root.
        std::string user;

        const std::string& getProgram() const;
        /// The value of the program's option "--config" (or "-f", or "--config=<path>"); empty without one.
        std::string getConfigurationFile() const;
    };

    /// Also finds the unit "mongod", as the database server's packages call it.
    static constexpr char DatabaseServiceName[] = "MongoDB";

    /// Empty when there is no such service. Throws std::system_error when the manager cannot be asked.
    static std::optional<Service> findService(const std::string& name);

    /// Throws std::system_error when the manager cannot be asked.
    static State getState(const std::string& unit);
    /// Asks the manager to stop the service and returns without waiting. Throws std::system_error with the manager's
    /// message, and with std::errc::permission_denied when this process may not stop services.
    static void stop(const std::string& unit);
};

} // namespace bv
