#pragma once

#include "BVScriptHostLink/Export.h"

#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace bv::scripthost {

/// Runs ScriptHost, and with it the user's code, in a namespace sandbox made by bubblewrap.
///
/// The sandbox has no network, its own process, IPC and host name spaces, and no capabilities. It sees the system's
/// programs and libraries read-only, the deployment's programs read-only, the folders of the custom Python
/// environments, a fresh /tmp, and the run's working folder. It sees none of the data folder, the certificates, the
/// other sessions' sockets and folders, or the service's environment: its variables are listed here, and none names a
/// certificate, a key or a password. The link to the service and the forwarded database are two sockets inside it.
class BV_SCRIPT_HOST_LINK_EXPORT Sandbox {
public:
    /// Where the confined program finds the link's server and the database.
    static constexpr std::string_view LinkSocket = "/run/bravine/link.sock";
    static constexpr std::string_view DatabaseSocket = "/run/bravine/database.sock";

    struct Paths {
        /// The program to confine, as the service would start it.
        std::filesystem::path program;
        /// The link's server outside.
        std::filesystem::path linkSocket;
        /// The database forwarder's socket outside; empty without one.
        std::filesystem::path databaseSocket;
        /// The folder where the program works and may write; empty for a fresh /tmp.
        std::filesystem::path workingFolder;
    };

    /// The sandbox program and its arguments, which end with the program's own and `arguments`. Throws
    /// std::runtime_error, saying what to install, when there is no bubblewrap.
    static std::pair<std::filesystem::path, std::vector<std::string>> wrap(const Paths& paths,
                                                                        const std::vector<std::string>& arguments);

    /// Where ScriptHost keeps the Python environments that manifests ask for: "Bravine/PythonEnvironments" below
    /// PROGRAMDATA, or else "bravine/PythonEnvironments" in the user's data folder. Empty when neither is known.
    static std::filesystem::path getCustomEnvironmentsRoot();

    /// "BRAVINE_SCRIPT_CONFINEMENT" set to "none" runs scripts unconfined, for a machine where the administrator has
    /// switched user namespaces off; everything else confines them.
    static bool isWanted();
};

} // namespace bv::scripthost
