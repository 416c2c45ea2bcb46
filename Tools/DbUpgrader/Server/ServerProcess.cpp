/*
 * Starts a temporary database server, waits until its port answers, and ends it again in steps
 * that grow more forceful. start() hands back an object that owns the running server. stop() is
 * the orderly way out, after the caller has told the server to shut down, and the destructor ends
 * a server that is still running when an error or an early return drops the object.
 */
#include "DbUpgrader/Server/ServerProcess.h"

#include "BVSystem/Network/Sockets.h"
#include "DbUpgrader/Log/UpgradeLog.h"

#include <unistd.h>

#include <stdexcept>
#include <system_error>
#include <thread>

namespace bv::upgrader {

namespace {

// setpriv switches user and groups and then replaces itself with the server, so the child's
// process ID and exit code are the server's own. The group is expected to have the same name as
// the account.
ProcessOptions commandOf(const std::string& program, const std::string& configurationFile, const std::string& account)
{
    // A server that root starts would leave data files that the server's own account can no longer open.
    if (!account.empty() && account != "root" && geteuid() == 0)
        return {.program = "setpriv",
                .arguments = {"--reuid=" + account, "--regid=" + account, "--init-groups", "--", program, "--config",
                              configurationFile}};
    return {.program = program, .arguments = {"--config", configurationFile}};
}

std::string describeEnd(int exitCode)
{
    // Uses the shell's convention of 128 plus the signal number: 137 becomes "signal 9", while 1
    // stays "exit code 1".
    return exitCode > 128 ? "signal " + std::to_string(exitCode - 128) : "exit code " + std::to_string(exitCode);
}

std::string secondsOf(std::chrono::milliseconds duration)
{
    const auto count = duration.count();
    // Adding 1000 and cutting the first digit keeps leading zeros: 1050 ms gives "1.050 s", and
    // 60000 ms gives "60 s".
    return std::to_string(count / 1000) + (count % 1000 ? "." + std::to_string(1000 + count % 1000).substr(1) : "") +
           " s";
}

} // namespace

ServerProcess ServerProcess::start(const std::string& program, const std::string& configurationFile,
                                   const ServerEndpoint& endpoint)
{
    log("Starting mongodb server: " + program + " --config " + configurationFile + "\n");
    ChildProcess child;
    try {
        child = ChildProcess::start(commandOf(program, configurationFile, endpoint.account));
    } catch (const std::system_error& error) {
        throw std::runtime_error("Failed to start server process. Exitcode: " + error.code().message());
    }
    // From here on the destructor ends the server if one of the checks below throws.
    ServerProcess server(child);
    log("Starting mongodb started with process ID: " + std::to_string(child.getProcessID()) + "\n");

    const auto limit = std::chrono::steady_clock::now() + StartLimit;
    while (!net::acceptsConnections(endpoint.host, endpoint.port)) {
        // The wait sets the pace of the attempts and also notices a server that ends early, such
        // as one that rejects its configuration.
        if (const auto exitCode = child.waitFor(std::chrono::milliseconds(100)))
            throw std::runtime_error("MongoDB server crashed. Exit code: " + std::to_string(*exitCode) + "\n");
        if (std::chrono::steady_clock::now() > limit)
            throw std::runtime_error("MongoDB server did not accept connections on port " +
                                     std::to_string(endpoint.port) + " within " + std::to_string(StartLimit.count()) +
                                     " s\n");
    }
    return server;
}

bool ServerProcess::stop(std::chrono::milliseconds limit)
{
    // With no process to wait for, the server counts as stopped.
    if (!m_child.isValid())
        return true;
    if (const auto exitCode = m_child.waitFor(limit)) {
        log("Server process terminated: " + describeEnd(*exitCode) + "\n");
        m_child.close();
        return true;
    }
    // The same limit is used twice, so with the default of 60 s a server is killed after about 120
    // s.
    log("Server process did not end within " + secondsOf(limit) + " of the shutdown command. Asking it to end.\n");
    m_child.terminate();
    if (const auto exitCode = m_child.waitFor(limit)) {
        log("Server process terminated: " + describeEnd(*exitCode) + "\n");
        m_child.close();
        return true;
    }
    m_child.kill();
    // This wait needs no limit, since a process cannot catch or ignore SIGKILL.
    const int exitCode = m_child.wait();
    log("Server process killed after " + secondsOf(2 * limit) + ": " + describeEnd(exitCode) +
        ". Its data may not have been closed cleanly.\n");
    m_child.close();
    return false;
}

ServerProcess::~ServerProcess()
{
    if (!m_child.isRunning())
        return;
    try {
        m_child.terminate();
        if (!m_child.waitFor(EndLimit)) {
            m_child.kill();
            m_child.wait();
        }
        log("Server process ended.\n");
    } catch (...) {
        // A destructor that ends a server on the way out of a failure must not replace that failure.
    }
}

} // namespace bv::upgrader
