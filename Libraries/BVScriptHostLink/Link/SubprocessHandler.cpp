/*
 * Starts, watches and ends the one ScriptHost process, inside a sandbox or directly.
 * ensureSubprocessRunning() builds the command and starts it unless a process is already running,
 * and shutdownSubprocess() kills it and waits for it. The end of a run is reported through the
 * function given to the constructor, with the process ID and whether the end was asked for. The
 * process, working folder and last start error are shared between threads under m_mutex.
 */
#include "BVScriptHostLink/Link/SubprocessHandler.h"

#include "BVCore/Logging/Log.h"
#include "BVScriptHostLink/Confinement/Sandbox.h"
#include "BVSystem/Machine/OperatingSystem.h"

#include <atomic>

namespace bv::scripthost {

SubprocessHandler::SubprocessHandler(const LinkOptions& options, std::function<void(int64_t, bool)> ended)
    : m_options(options), m_ended(std::move(ended))
{}

SubprocessHandler::~SubprocessHandler()
{
    shutdownSubprocess();
}

// The same condition as CommunicationHandler::isConfined(). The two must agree, since that one
// picks the database address sent to the runner and this one decides whether the sandbox that
// holds that socket exists.
bool SubprocessHandler::isConfining() const
{
    return m_options.confined && Sandbox::isWanted();
}

// Reads m_workingFolder without locking, so the caller must hold m_mutex. Unconfined, with the
// leading argument "run", server "/s/a" and package environment "P", the arguments are "run",
// "/s/a", "P", "1". Confined, ScriptHost is told the socket's path inside the sandbox, while the
// real path goes to Sandbox::wrap() as linkSocket.
std::pair<std::filesystem::path, std::vector<std::string>>
SubprocessHandler::makeCommand(const std::string& serverName, const std::filesystem::path& databaseSocket) const
{
    std::filesystem::path program = m_options.program;
    if (program.empty())
        program = std::filesystem::path(OperatingSystem::getCurrentExecutableDirectory()) / "ScriptHost";
    std::vector<std::string> arguments = m_options.leadingArguments;
    // The "1" has ScriptHost pass the script's output on as output messages.
    const std::string server = isConfining() ? std::string(Sandbox::LinkSocket) : serverName;
    arguments.insert(arguments.end(), {server, m_options.packageEnvironment, "1"});
    if (!isConfining())
        return {program, arguments};
    return Sandbox::wrap({.program = program,
                          .linkSocket = serverName,
                          .databaseSocket = databaseSocket,
                          .workingFolder = m_workingFolder,
                          .environments = Sandbox::prepareEnvironmentsOf(m_options.owner, m_options.project)},
                         arguments);
}

// Holds text only when the latest start failed while its command was being made; a new start
// attempt clears it.
std::string SubprocessHandler::getStartError() const
{
    const std::lock_guard lock(m_mutex);
    return m_startError;
}

bool SubprocessHandler::ensureSubprocessRunning(const std::string& serverName,
                                                const std::filesystem::path& databaseSocket)
{
    const std::lock_guard lock(m_mutex);
    if (m_process.isRunning())
        return true;
    // The former process may have ended by itself and still be held here; it is closed before its
    // place is taken.
    m_process.close();
    m_startError.clear();

    // Made anew for each run and shared with its callback, so a late report of an earlier run
    // carries that run's own ID and flag, not those of its successor.
    auto stopping = std::make_shared<std::atomic<bool>>(false);
    auto processID = std::make_shared<std::atomic<int64_t>>(0);
    ProcessOptions options{.workingFolder = m_workingFolder};
    try {
        std::tie(options.program, options.arguments) = makeCommand(serverName, databaseSocket);
    } catch (const std::exception& error) {
        // Such as a machine without a sandbox: the user is told why no script runs.
        m_startError = error.what();
        BV_LOG_ERROR("Failed to confine the subprocess: " << error.what());
        return false;
    }
    // Unconfined, the runner finds its user's environments by the variable that a sandbox would set.
    if (!isConfining() && !m_options.owner.empty())
        if (const std::filesystem::path environments =
                Sandbox::prepareEnvironmentsOf(m_options.owner, m_options.project);
            !environments.empty())
            options.environment[Sandbox::EnvironmentsVariable] = environments.string();
    options.onEnded = [ended = m_ended, stopping, processID] { ended(processID->load(), stopping->load()); };
    try {
        // The sandbox writes its user's environments, on the data folder's disk, and its run's bound counts them.
        m_process =
            Sandbox::start(options, isConfining() ? Sandbox::getEnvironmentsOf(m_options.owner, m_options.project)
                                                  : std::filesystem::path());
    } catch (const std::exception& error) {
        BV_LOG_ERROR("Failed to start subprocess: " << options.program.string() << ": " << error.what());
        return false;
    }
    processID->store(static_cast<int64_t>(m_process.getProcessID()));
    m_stopping = stopping;
    BV_LOG_DETAILED("Started " << options.program.string() << " as process " << m_process.getProcessID());
    return true;
}

void SubprocessHandler::shutdownSubprocess()
{
    const std::lock_guard lock(m_mutex);
    // A process that has ended but is not closed yet is still valid, so it also passes through the
    // wait for its watch below.
    if (!m_process.isValid())
        return;
    // Set before the kill, because the callback reads the flag when the process ends and would
    // otherwise report an unexpected end.
    if (m_stopping)
        m_stopping->store(true);
    m_process.kill();
    m_process.wait();
    // What the runner left in its user's environments is tidied up before another runner starts or the service ends.
    Sandbox::waitForWatch(m_process.getProcessID());
    m_process.close();
    BV_LOG_DETAILED("Subprocess terminated");
}

void SubprocessHandler::tidyEnvironments() const
{
    if (!isConfining())
        return;
    if (const std::filesystem::path environments = Sandbox::getEnvironmentsOf(m_options.owner, m_options.project);
        !environments.empty())
        Sandbox::removeAllButEnvironments(environments);
}

std::optional<int64_t> SubprocessHandler::getProcessID() const
{
    const std::lock_guard lock(m_mutex);
    if (!m_process.isRunning())
        return std::nullopt;
    return static_cast<int64_t>(m_process.getProcessID());
}

// Works until the process is closed by a shutdown or the next start. Empty when there is no
// process or it is still running after the limit; the lock is held meanwhile, so the other locking
// methods wait as long.
std::string SubprocessHandler::describeEnd(std::chrono::milliseconds limit) const
{
    const std::lock_guard lock(m_mutex);
    if (!m_process.isValid())
        return {};
    const std::optional<int> code = m_process.waitFor(limit);
    return code ? Sandbox::describeEndOf(m_process, *code) : std::string();
}

void SubprocessHandler::setWorkingFolder(const std::filesystem::path& folder)
{
    const std::lock_guard lock(m_mutex);
    // Takes effect at the next start; a running process keeps the folder that it was started with.
    m_workingFolder = folder;
}

} // namespace bv::scripthost
