#include "SiteSessionService/Hubs/HubConnection.h"

#include <algorithm>

namespace bv::siteSession {
namespace {

constexpr std::chrono::seconds ConnectionLimit(60);
constexpr std::chrono::seconds ConnectionCheckPeriod(60);
constexpr std::chrono::milliseconds ShortestRetryPause(100);
constexpr std::chrono::milliseconds LongestRetryPause(1000);

} // namespace

void HubConnection::connect(const std::string& url)
{
    const std::lock_guard lock(m_mutex);
    m_url = url;
    markLost();
    if (!m_worker)
        m_worker.emplace("HubConnection::healthCheck", [this] { return runHealthCheck(); });
}

bool HubConnection::isConnected() const
{
    const std::lock_guard lock(m_mutex);
    return m_isConnected;
}

bool HubConnection::waitForConnection() const
{
    std::unique_lock lock(m_mutex);
    return m_established.wait_for(lock, ConnectionLimit, [this] { return m_isConnected; });
}

std::string HubConnection::getServiceURL() const
{
    const std::lock_guard lock(m_mutex);
    return m_url;
}

std::optional<std::string> HubConnection::send(const JsonDocument& request, int timeout)
{
    std::optional<std::string> reply = executeRequest(getServiceURL(), request, timeout);
    if (!reply) {
        const std::lock_guard lock(m_mutex);
        markLost();
    }
    return reply;
}

PeriodicTask::Pause HubConnection::runHealthCheck()
{
    std::unique_lock lock(m_mutex);
    const std::string url = m_url;
    const bool wasConnected = m_isConnected;
    const uint64_t lossCount = m_lossCount;
    lock.unlock();

    const bool isWell = healthCheck(url, wasConnected);

    lock.lock();
    m_isConnected = isWell && lossCount == m_lossCount;
    if (!m_isConnected) {
        m_retryPause = std::clamp(m_retryPause * 2, ShortestRetryPause, LongestRetryPause);
        return m_retryPause;
    }
    m_retryPause = {};
    m_established.notify_all();
    return scaledPeriod(ConnectionCheckPeriod);
}

/// The caller holds the mutex.
void HubConnection::markLost()
{
    m_isConnected = false;
    ++m_lossCount;
    m_retryPause = {};
    if (m_worker)
        m_worker->wake();
}

} // namespace bv::siteSession
