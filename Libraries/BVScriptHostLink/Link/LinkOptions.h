#pragma once

#include "BVScriptHostLink/Framing/Frame.h"

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace bv::scripthost {

/// The most of one request's script output that a service shows and keeps: far more than a solver's progress of days,
/// yet a bound on what a script that prints without end costs the service, the relay and the client.
inline constexpr size_t DefaultOutputLimit = 8 << 20;

/// How ScriptHost reaches the project's database. It is sent only when the first five are known.
struct DataBaseInfo {
    std::string dataBaseUrl;
    std::string siteId;
    std::string collectionName;
    std::string userName;
    std::string userPassword;
    /// With a session service, the login above is the session's, and ScriptHost gets one of its own for the project
    /// instead (see ProjectLogin). Without one, as on the user's own machine, it gets the login above.
    std::string sessionServiceUrl{};
    std::string projectName{};

    bool isComplete() const
    {
        return !dataBaseUrl.empty() && !siteId.empty() && !collectionName.empty() && !userName.empty() &&
               !userPassword.empty();
    }
};

/// What differs between the services that run scripts through ScriptHost.
struct LinkOptions {
    /// The name of the service's own "Initialize" message, by which ScriptHost picks its environment, such as
    /// "FdtdSolverService". It also begins the local server's name.
    std::string serviceName;
    /// Recorded by ScriptHost in its log, such as "OpenEMS-packages".
    std::string packageEnvironment;
    /// Makes the local server's name unique for the session.
    std::string sessionID;
    /// The user whose custom Python environments the runner uses and may change (Sandbox::getEnvironmentsOf): the
    /// session's user settings collection. Empty for the folder of this process's own user, on his own machine.
    std::string owner;
    /// The project whose scripts the runner runs (its collection), by which the owner's environments are kept apart, so
    /// that what a script of a project shared with him changes is imported in that project only.
    std::string project{};
    /// The two seeds of ScriptHost's entity IDs.
    int32_t sessionCount = 0;
    uint32_t serviceID = 0;

    /// Empty for "ScriptHost" beside the running program.
    std::filesystem::path program{};
    /// Put before the server name, the package environment and "1", for a program that runs another one.
    std::vector<std::string> leadingArguments{};
    /// Where the local server's socket lies; empty for a folder private to this user.
    std::filesystem::path socketFolder{};

    /// Runs ScriptHost in a sandbox (see Sandbox), as every service that runs a user's code must, unless the machine's
    /// setting switches sandboxes off. The database is then reached through a forwarder, and the model through this
    /// service. Only a program that is no ScriptHost, or one that runs on the user's own machine, goes without.
    bool confined = true;

    /// How long a request waits for a started ScriptHost to connect and answer the ping.
    std::chrono::milliseconds connectionLimit{30'000};
    /// How long a request waits for its answer; zero for as long as ScriptHost runs, since a solve may take hours.
    std::chrono::milliseconds answerLimit{0};
    /// The longest message that ScriptHost may send. A frame announcing more is not read: it ends the link, and so the
    /// runner, and the request is answered with a failure that says why.
    size_t messageSizeLimit = DefaultMessageSizeLimit;
    /// The most of one request's output messages that is shown and captured. The rest is counted, not kept, and the
    /// request ends with a line that says how many bytes were left out.
    size_t outputLimit = DefaultOutputLimit;

    /// A request answered by RestartAnswer ends ScriptHost, starts a new one in the environment that the request names
    /// (its "Python.Environment", sent with the database message), and is sent again.
    bool restartWhenAsked = false;

    /// Shows a piece of script output to the user; called on the link's thread for every output message.
    std::function<void(const std::string& text)> display{};
    /// Sees every piece that is captured (see SubprocessManager::beginOutputCapture), for instance to follow progress.
    std::function<void(const std::string& text)> observeCapture{};
};

} // namespace bv::scripthost
