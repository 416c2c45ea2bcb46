#pragma once

#include "BVCstBridge/Export.h"

#include <cstdint>
#include <string>
#include <vector>

namespace bv::cstBridge {

/// Where CST Studio Suite is installed, and which of its design environments run.
///
/// The installations are recorded in a settings file, one group per version with the value "INSTALLPATH":
///
///     [2024]
///     INSTALLPATH=/opt/cst/2024
///
/// The file is named by BRAVINE_CST_SETTINGS, or is "Bravine/CSTStudioSuite.ini" in the user's configuration folder.
class BV_CST_BRIDGE_EXPORT StudioInstallation {
public:
    /// The oldest version that the connector drives.
    static constexpr int32_t oldestVersion = 2023;

    /// The installation folder of the newest version. Throws std::runtime_error "CST Studio Suite is not installed on
    /// this computer." when none is recorded, and "This version of CST Studio Suite is not supported: <version>" when
    /// the newest is older than 2023.
    static std::string getInstallationPath(int32_t& version);

    /// The design environments that run, by the program name of their processes, in the order of their process IDs.
    static std::vector<int64_t> getRunningProcessIds();

    static std::string getSettingsFile();
};

} // namespace bv::cstBridge
