#pragma once

#include "BVCommunication/Hosting/Housekeeping.h"
#include "BVCommunication/Hosting/PeriodicTask.h"

#include <condition_variable>
#include <mutex>

namespace bv::siteSession {

/// The way to one of the hub services, which is checked once a minute, and in quick succession while it is lost. Any
/// thread may use it. It must live until the process ends.
class HubConnection {
public:
    /// Takes the address, and establishes the connection in the background.
    void connect(const std::string& url);

    bool isConnected() const;

    /// Gives up after a minute.
    bool waitForConnection() const;

    std::string getServiceURL() const;

protected:
    ~HubConnection() = default;

    /// Empty when the transfer fails, after which the connection counts as lost.
    std::optional<std::string> send(const JsonDocument& request, int timeout = msg::NoticeTimeout);

    /// Whether the service at the address is ready for this site's requests. Runs on the connection's own thread.
    virtual bool healthCheck(const std::string& url, bool wasConnected) = 0;

private:
    PeriodicTask::Pause runHealthCheck();
    void markLost();

    mutable std::mutex m_mutex;
    mutable std::condition_variable m_established;
    std::string m_url;
    bool m_isConnected = false;
    /// Tells a running check that its outcome is out of date.
    uint64_t m_lossCount = 0;
    PeriodicTask::Pause m_retryPause{};
    std::optional<PeriodicTask> m_worker;
};

} // namespace bv::siteSession
