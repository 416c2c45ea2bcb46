/*
 * Ends the relay's process when one of its two sides is gone. A timer on the event loop measures
 * how long the client has been silent, while a periodic task pings the site session service.
 */
#include "BVCommunication/Actions/Common.h"
#include "BVCommunication/Hosting/Housekeeping.h"
#include "BVCore/Logging/Log.h"
#include "BVSystem/Processes/AppExitCode.h"
#include "BVSystem/Processes/EndProcess.h"
#include "SocketForwarder/Relay/SocketServer.h"

namespace bv::relay {
namespace {

// With checks every 30 seconds, silence is noticed after 120 to 150 seconds, before scaling: at
// 119 seconds a check still passes, and the next one, at 149, ends the process.
constexpr std::chrono::seconds InactivityLimit(120);
constexpr std::chrono::seconds InactivityCheckPeriod(30);
constexpr std::chrono::seconds HealthCheckPeriod(60);

} // namespace

void SocketServer::startInactivityCheck()
{
    // Without this the first check could measure from the clock's epoch and end the process at
    // once.
    noteActivity();
    m_keepAliveTimer.start(scaledPeriod(InactivityCheckPeriod));
}

void SocketServer::keepAlive()
{
    if (std::chrono::steady_clock::now() - m_lastActivity > scaledPeriod(InactivityLimit)) {
        BV_LOG_ERROR("No data received from frontend for more than 120 seconds. Assuming connection is lost");
        endProcess(AppExitCode::KeepAliveFailed);
    }
}

void SocketServer::startSessionServiceHealthCheck(const std::string& url)
{
    const std::lock_guard lock(m_routeMutex);
    if (m_healthCheck) {
        BV_LOG_WARNING("Site session service health check already running");
        return;
    }
    BV_LOG_DETAILED("Starting SSS health check at \"" + url + '"');
    m_healthCheck.emplace("SocketServer::sssHealthCheckWorker", [this, url] { return sssHealthCheckWorker(url); });
}

PeriodicTask::Pause SocketServer::sssHealthCheckWorker(const std::string& url)
{
    const std::optional<std::string> reply = sendPing(url);
    // A missing reply also differs from Ping; the exit code tells the two cases apart.
    if (reply != actions::Ping) {
        BV_LOG_ERROR("Site session service \"" + url + "\" has died unexpectedly. Shutting down...");
        endProcess(reply ? AppExitCode::SiteSessionServiceNotRunning : AppExitCode::SendFailed);
    }
    return scaledPeriod(HealthCheckPeriod);
}

} // namespace bv::relay
