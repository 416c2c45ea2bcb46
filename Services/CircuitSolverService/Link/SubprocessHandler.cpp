/*
 * Starts the executor in a sandbox with the link's server name as its one argument, and ends it on
 * request or on destruction. RunSubprocess adds logging and a fuller reason to startSubprocess,
 * which stores the new process in m_process. Stopping, the process ID and the exit code all work
 * from that member, and m_mutex guards each access to it.
 */
#include "CircuitSolverService/Link/SubprocessHandler.h"

#include "BVCore/Logging/Log.h"
#include "BVScriptHostLink/Confinement/Sandbox.h"
#include "BVSystem/Processes/DynamicLibrary.h"

#include <system_error>

namespace bv::circuits {

SubprocessHandler::SubprocessHandler(std::string serverName, std::filesystem::path program)
    : m_program(std::move(program)), m_serverName(std::move(serverName))
{}

SubprocessHandler::~SubprocessHandler()
{
    stopSubprocess();
}

std::filesystem::path SubprocessHandler::defaultProgram()
{
    // The address of this static lies inside the library that holds this code, so the lookup finds
    // the library's folder rather than that of the host program.
    static const char marker = 0;
    return DynamicLibrary::getFileContaining(&marker).parent_path() / "SpiceExecutor";
}

bool SubprocessHandler::startSubprocess(std::string& reason)
{
    ProcessOptions options;
    options.program = m_program;
    options.arguments = {m_serverName};
    options.output = ProcessOptions::Output::Discard;
    options.errors = ProcessOptions::Output::Discard;
    // A failed confinement returns before the first trial, so the executor is never started
    // without it.
    try {
        // The netlist is generated, but it carries the user's values and models; the executor reaches only its link.
        scripthost::Sandbox::confineSolver(options, {.sockets = {m_serverName}});
    } catch (const std::exception& error) {
        reason = error.what();
        return false;
    }
    // A start that fails at once is tried again at once: waiting would not make the program appear.
    for (int trial = 1; trial <= m_trials; ++trial) {
        BV_LOG_DETAILED("Starting the subprocess: " << m_program.string() << " trial: " << trial << "/" << m_trials);
        try {
            ChildProcess process = scripthost::Sandbox::start(options);
            const std::lock_guard lock(m_mutex);
            m_process = std::move(process);
            return true;
        } catch (const std::system_error& error) {
            // Each failed trial overwrites the reason, so the caller gets the last one. Only
            // std::system_error leads to another trial.
            reason = error.what();
        }
    }
    return false;
}

bool SubprocessHandler::RunSubprocess(std::string& reason)
{
    if (startSubprocess(reason)) {
        BV_LOG_DETAILED("Circuit Subprocess started");
        return true;
    }
    reason = "The SPICE executor " + m_program.string() + " could not be started: " + reason;
    BV_LOG_ERROR(reason);
    return false;
}

void SubprocessHandler::stopSubprocess()
{
    const std::lock_guard lock(m_mutex);
    if (!m_process.isValid())
        return;
    if (m_process.isRunning()) {
        BV_LOG_ERROR("SpiceExecutor not responding. Killing Process.");
        m_process.kill();
        m_process.waitFor(std::chrono::seconds(30));
    } else {
        BV_LOG_DETAILED("SubProcess is dead already!");
    }
}

uint64_t SubprocessHandler::getProcessID() const
{
    const std::lock_guard lock(m_mutex);
    return m_process.getProcessID();
}

std::optional<int> SubprocessHandler::waitForExitCode(std::chrono::milliseconds limit) const
{
    // The wait runs on a copy and outside the lock, so stopSubprocess can still take the lock and
    // kill the process meanwhile.
    ChildProcess process;
    {
        const std::lock_guard lock(m_mutex);
        process = m_process;
    }
    return process.waitFor(limit);
}

} // namespace bv::circuits
