#pragma once

#include "BVScriptHostLink/Link/LinkOptions.h"
#include "BVSystem/Processes/ChildProcess.h"

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <mutex>
#include <optional>
#include <string>

namespace bv::scripthost {

/// Starts ScriptHost, learns of its end without polling, and ends it.
class SubprocessHandler {
public:
    /// `ended` is called on a thread of its own with the process ID and whether the end was asked for. It may run
    /// after this object is gone, so it must not refer to it.
    SubprocessHandler(const LinkOptions& options, std::function<void(int64_t, bool)> ended);
    ~SubprocessHandler();

    SubprocessHandler(const SubprocessHandler&) = delete;
    SubprocessHandler& operator=(const SubprocessHandler&) = delete;

    /// Starts ScriptHost with the server name, unless one runs; confined, it is given the database's socket, if any.
    /// False, with an error in the log, when it can't; getStartError then tells why it cannot be confined, if that
    /// was the reason.
    bool ensureSubprocessRunning(const std::string& serverName, const std::filesystem::path& databaseSocket = {});
    /// Why the last start could not confine ScriptHost; empty otherwise.
    std::string getStartError() const;
    /// SIGKILL, then waits until the process is reaped.
    void shutdownSubprocess();
    /// Removes what a confined runner left in its user's environments beside them (Sandbox::removeAllButEnvironments).
    void tidyEnvironments() const;

    std::optional<int64_t> getProcessID() const;
    /// How the process ended, if it does within `limit`: "signal 9 (Killed)" or "exit code 3"; empty otherwise.
    std::string describeEnd(std::chrono::milliseconds limit) const;
    void setWorkingFolder(const std::filesystem::path& folder);

    /// The program and its arguments for a server name. Throws when a confined one cannot be made.
    std::pair<std::filesystem::path, std::vector<std::string>>
    makeCommand(const std::string& serverName, const std::filesystem::path& databaseSocket = {}) const;

    /// Whether this start confines ScriptHost.
    bool isConfining() const;

private:
    const LinkOptions& m_options;
    std::function<void(int64_t, bool)> m_ended;
    mutable std::mutex m_mutex;
    ChildProcess m_process;
    std::filesystem::path m_workingFolder;
    std::string m_startError;
    /// Shared with the end notice, which may outlive this object.
    std::shared_ptr<std::atomic<bool>> m_stopping;
};

} // namespace bv::scripthost
