#pragma once

#include "BVSystem/Processes/ChildProcess.h"

#include <chrono>
#include <string>

namespace bv::upgrader {

/// Where a temporary server listens, and the account it runs as.
struct ServerEndpoint {
    std::string host;
    uint16_t port = 0;
    /// Empty, or when this process is not root, for this process's own.
    std::string account;
};

/// A temporary database server, started on the upgrade configuration.
///
/// Dropping a server that still runs asks it to end, and kills it only when it has not ended after a while.
class ServerProcess {
public:
    /// How long a server may take to open its port, and to end after the shutdown command or SIGTERM.
    static constexpr std::chrono::seconds StartLimit{120};
    static constexpr std::chrono::seconds EndLimit{60};

    /// Returns once the server accepts connections. Throws std::runtime_error when it cannot be started, ends before
    /// that ("MongoDB server crashed. Exit code: <code>") or does not open its port in time.
    static ServerProcess start(const std::string& program, const std::string& configurationFile,
                               const ServerEndpoint& endpoint);

    ServerProcess(ServerProcess&&) = default;
    ServerProcess& operator=(ServerProcess&&) = default;
    ~ServerProcess();

    bool isRunning() const { return m_child.isRunning(); }
    uint64_t getProcessID() const { return m_child.getProcessID(); }

    /// Waits until the server, told to shut down, has ended by itself; after the limit it is asked with SIGTERM, and
    /// after the limit once more killed. Returns false when it had to be killed, since its data may not have been
    /// closed cleanly. Logs how it ended.
    bool stop(std::chrono::milliseconds limit = EndLimit);

private:
    explicit ServerProcess(ChildProcess child) : m_child(std::move(child)) {}

    ChildProcess m_child;
};

} // namespace bv::upgrader
