#include "BVCommunication/Actions/Session.h"
#include "BVCommunication/Hosting/SessionAccess.h"
#include "BVCore/Json/Json.h"
#include "BVCore/Logging/Log.h"
#include "SiteSessionService/Site/SessionService.h"

#include <algorithm>

namespace bv::siteSession {
namespace {

std::string describeMember(const std::string& sessionID, ServiceID serviceID)
{
    return "{ \"ServiceID\": " + std::to_string(serviceID) + ", \"SessionID\": \"" + sessionID + "\" }";
}

/// Late reports come within minutes; this many sessions do not end in a site in that time.
constexpr size_t EndedSessionMemory = 256;

} // namespace

ReturnMessage SessionService::handleShutdownSession(JsonDocument& request)
{
    const std::lock_guard lock(m_mutex);
    beginShutdown(getSession(request), readServiceID(request), false);
    return ReturnMessage::ok();
}

ReturnMessage SessionService::handleShutdownSessionFromClient(JsonDocument& request)
{
    const std::lock_guard lock(m_mutex);
    const SessionPointer& session = getSession(request);
    if (!matchesSessionSecret(json::getString(request, keys::session::Secret), session->getSecret())) {
        BV_LOG_WARNING("Refusing to shut down session \"" + session->getSessionID() + "\" without its secret");
        return ReturnMessage::failed("Only the session's creator may shut it down");
    }
    beginShutdown(session, readServiceID(request), false);
    return ReturnMessage::ok();
}

void SessionService::handleServiceFailure(JsonDocument& request)
{
    const std::string sessionID = json::getString(request, keys::session::ID);
    const ServiceID serviceID = readServiceID(request);
    const std::lock_guard lock(m_mutex);
    if (isLateReport("Service failure", sessionID, serviceID))
        return;
    BV_LOG_ERROR("Service failure reported " + describeMember(sessionID, serviceID));
    endSessionAfterFailure(sessionID, serviceID);
}

ReturnMessage SessionService::handleServiceStartupFailed(JsonDocument& request)
{
    const std::string sessionID = json::getString(request, keys::session::ID);
    const ServiceID serviceID = readServiceID(request);
    const std::lock_guard lock(m_mutex);
    if (isLateReport("Service startup failed", sessionID, serviceID))
        return ReturnMessage::ok();
    BV_LOG_WARNING("Service startup failed received " + describeMember(sessionID, serviceID));
    endSessionAfterFailure(sessionID, serviceID);
    return ReturnMessage::ok();
}

void SessionService::handleServiceClosing(JsonDocument& request)
{
    const std::lock_guard lock(m_mutex);
    const std::string sessionID = json::getString(request, keys::session::ID);
    const ServiceID serviceID = readServiceID(request);
    if (isLateReport("Service closing", sessionID, serviceID))
        return;
    const SessionPointer& session = getSession(sessionID);
    m_hubDirectoryService.notifyServiceDisconnected(session->getSessionID(), serviceID);
    session->serviceDisconnected(serviceID);
    session->updateRelayReceivers(m_globalServices.shelfUrl);
    completeShutdownIfDue(session);
}

void SessionService::handleShutdownCompleted(JsonDocument& request)
{
    const std::lock_guard lock(m_mutex);
    const std::string sessionID = json::getString(request, keys::session::ID);
    const ServiceID serviceID = readServiceID(request);
    if (isLateReport("Service shutdown completed", sessionID, serviceID))
        return;
    const SessionPointer& session = getSession(sessionID);
    if (!session->isShuttingDown()) {
        // It belongs to an earlier session of the same project.
        BV_LOG_WARNING("Ignoring a completed shutdown in a running session " + describeMember(sessionID, serviceID));
        return;
    }
    session->removeService(serviceID);
    completeShutdownIfDue(session);
}

void SessionService::serviceFailure(const std::string& sessionID, ServiceID serviceID)
{
    const std::lock_guard lock(m_mutex);
    if (!isLateReport("Service failure", sessionID, serviceID))
        endSessionAfterFailure(sessionID, serviceID);
}

void SessionService::endSessionAfterFailure(const std::string& sessionID, ServiceID serviceID)
{
    BV_LOG_WARNING("Handling service failure " + describeMember(sessionID, serviceID));
    const SessionPointer& session = getSession(sessionID);
    session->removeFailedService(serviceID);
    beginShutdown(session, serviceID, true);
}

bool SessionService::isLateReport(std::string_view report, const std::string& sessionID, ServiceID serviceID) const
{
    if (m_sessions.contains(sessionID) || std::ranges::find(m_endedSessions, sessionID) == m_endedSessions.end())
        return false;
    BV_LOG_DETAILED(std::string(report) + " reported for an ended session " + describeMember(sessionID, serviceID));
    return true;
}

void SessionService::rememberEndedSession(const std::string& sessionID)
{
    std::erase(m_endedSessions, sessionID);
    m_endedSessions.push_back(sessionID);
    if (m_endedSessions.size() > EndedSessionMemory)
        m_endedSessions.pop_front();
}

void SessionService::serviceEnded(const SessionPointer& session, ServiceID serviceID)
{
    const std::lock_guard lock(m_mutex);
    session->removeService(serviceID);
    completeShutdownIfDue(session);
}

void SessionService::beginShutdown(const SessionPointer& session, ServiceID requestingID, bool isEmergency)
{
    session->prepareSessionForShutdown(requestingID);
    // Before the services hear of it, so that none of their exits is taken for a crash.
    m_hubDirectoryService.notifySessionShuttingDown(session->getSessionID(), m_url);
    m_hubSessionService.notifySessionShuttingDown(session->getSessionID());
    m_shutdownQueue.emplace_back(session, isEmergency);
    startShutdownWorker();
}

void SessionService::abandonSession(Session& session)
{
    rememberEndedSession(session.getSessionID());
    m_hubDirectoryService.notifySessionShuttingDown(session.getSessionID(), m_url);
    session.stopRelay();
    session.prepareSessionForShutdown(0);
    m_hubSessionService.notifySessionShutdownCompleted(session.getSessionID());
}

void SessionService::completeShutdownIfDue(const SessionPointer& session)
{
    if (session->isShuttingDown() && !session->hasShuttingDownServices()) {
        m_shutdownCompletedQueue.push_back(session);
        startShutdownWorker();
    }
}

void SessionService::startShutdownWorker()
{
    if (m_shutdownWorker)
        m_shutdownWorker->wake();
    else
        m_shutdownWorker.emplace("SessionService::shutdownWorker", [this] { return shutdownWorker(); });
}

PeriodicTask::Pause SessionService::shutdownWorker()
{
    const std::lock_guard lock(m_mutex);
    return checkShuttingDown() || checkShutdownCompleted() ? PeriodicTask::Pause::zero() : PeriodicTask::UntilWoken;
}

bool SessionService::checkShuttingDown()
{
    if (m_shutdownQueue.empty())
        return false;
    const auto [session, isEmergency] = m_shutdownQueue.front();
    session->sendShutdownToServices(isEmergency);
    m_shutdownQueue.pop_front();
    completeShutdownIfDue(session);
    return true;
}

bool SessionService::checkShutdownCompleted()
{
    if (m_shutdownCompletedQueue.empty())
        return false;
    const SessionPointer session = m_shutdownCompletedQueue.front();
    m_shutdownCompletedQueue.pop_front();

    // A session can be queued more than once. A report that is lost is made up for by the next registration.
    if (std::erase_if(m_sessions, [&](const auto& entry) { return entry.second == session; }) > 0) {
        rememberEndedSession(session->getSessionID());
        m_hubSessionService.notifySessionShutdownCompleted(session->getSessionID());
    }
    return true;
}

} // namespace bv::siteSession
