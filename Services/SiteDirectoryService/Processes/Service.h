#pragma once

#include "BVSystem/Processes/ChildProcess.h"
#include "BVSystem/Processes/RunResult.h"
#include "SiteDirectoryService/Processes/RequestedService.h"

#include <chrono>
#include <optional>

namespace bv::sitedirectory {

/// One host process with a service library. Destroying the record does not end the process.
class Service : public RequestedService {
public:
    explicit Service(RequestedService request) : RequestedService(std::move(request)) {}

    /// Starts the process. Only the relay is given the websocket port. `onEnded` is called on another thread.
    RunResult run(const std::string& ipAddress, uint16_t port, uint16_t websocketPort, std::function<void()> onEnded);

    /// Fails, with the exit code, once the process has ended.
    RunResult checkAlive() const;

    /// Whether the process has ended of its own accord with code 0.
    bool hasEndedRegularly() const { return m_process.getExitCode() == 0; }

    /// Ends the process by force, and waits until it is gone.
    RunResult shutdown() const;

    /// For a process that has been told to end. The first call gives it ten minutes; a call after those kills it.
    void enforceEnd();

    bool isRelay() const;
    const std::string& getSessionID() const { return initData.getSessionID(); }
    const std::string& getUrl() const { return m_url; }
    const std::string& getWebsocketUrl() const { return m_websocketUrl; }
    uint16_t getPort() const { return m_port; }
    uint16_t getWebsocketPort() const { return m_websocketPort; }

    /// Whether the end of the process is expected, because its session is being shut down.
    bool isShuttingDown() const { return m_shuttingDown; }
    void setShuttingDown(bool expected) { m_shuttingDown = expected; }

private:
    std::string m_url;
    std::string m_websocketUrl;
    uint16_t m_port = 0;
    uint16_t m_websocketPort = 0;
    bool m_shuttingDown = false;
    std::optional<std::chrono::steady_clock::time_point> m_endDeadline;
    ChildProcess m_process;
};

} // namespace bv::sitedirectory
