#pragma once

#include "BVSystem/Export.h"

#include <optional>
#include <string>

namespace bv {

/// The machine's service manager, systemd. It is asked through the "systemctl" on PATH, which tests replace.
class BV_SYSTEM_EXPORT ServiceManager {
public:
    /// The numbers appear in reports.
    enum class StartType { Boot, System, Automatic, Manual, Disabled, Unknown };

    struct Service {
        /// The name under which systemd knows it.
        std::string unit;
        std::string description;
        std::string commandLine;
        StartType startType = StartType::Unknown;
    };

    /// Also finds the unit "mongod", as the database server's packages call it.
    static constexpr char DatabaseServiceName[] = "MongoDB";

    /// Empty when there is no such service. Throws std::system_error when the manager cannot be asked.
    static std::optional<Service> findService(const std::string& name);
};

} // namespace bv
