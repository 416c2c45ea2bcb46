#pragma once

#include "BVServiceFoundation/Model/BusinessLogicHandler.h"
#include "BVSystem/Processes/ChildProcess.h"

#include <filesystem>
#include <mutex>
#include <optional>
#include <string>

namespace bv::circuits {

/// The SPICE executor of one solver's run, started beside this service's library with the link's server name.
class SubprocessHandler : public BusinessLogicHandler {
public:
    explicit SubprocessHandler(std::string serverName, std::filesystem::path program = defaultProgram());
    ~SubprocessHandler() override;

    /// The executor deployed beside this library.
    static std::filesystem::path defaultProgram();

    /// False, with the reason, when the executor cannot be started; the service goes on.
    bool RunSubprocess(std::string& reason);
    /// Kills an executor that still runs, and waits for its end.
    void stopSubprocess();
    /// 0 before the start.
    uint64_t getProcessID() const;
    /// How the executor ended, once it has; waits up to the limit.
    std::optional<int> waitForExitCode(std::chrono::milliseconds limit) const;

private:
    bool startSubprocess(std::string& reason);

    const std::string m_executableName = "SpiceExecutor";
    std::filesystem::path m_program;
    std::string m_serverName;
    const int m_trials = 3;
    mutable std::mutex m_mutex;
    ChildProcess m_process;
};

} // namespace bv::circuits
