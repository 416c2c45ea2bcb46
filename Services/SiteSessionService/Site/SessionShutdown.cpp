#include "BVCommunication/Actions/Session.h"
#include "BVCommunication/Hosting/SessionAccess.h"
#include "BVCore/Json/Json.h"
#include "BVCore/Logging/Log.h"
#include "SiteSessionService/Site/SessionService.h"

namespace bv::siteSession {
namespace {

std::string describeMember(const std::string& sessionID, ServiceID serviceID)
{
    return "{ \"ServiceID\": " + std::to_string(serviceID) + ", \"SessionID\": \"" + sessionID + "\" }";
}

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
    BV_LOG_ERROR("Service failure reported " + describeMember(sessionID, serviceID));
    serviceFailure(sessionID, serviceID);
}

ReturnMessage SessionService::handleServiceStartupFailed(JsonDocument& request)
{
    const std::string sessionID = json::getString(request, keys::session::ID);
    const ServiceID serviceID = readServiceID(request);
    BV_LOG_WARNING("Service startup failed received " + describeMember(sessionID, serviceID));
    serviceFailure(sessionID, serviceID);
    return ReturnMessage::ok();
}

void SessionService::handleServiceClosing(JsonDocument& request)
{
    const std::lock_guard lock(m_mutex);
    const SessionPointer& session = getSession(request);
    const ServiceID serviceID = readServiceID(request);
    m_hubDirectoryService.notifyServiceDisconnected(session->getSessionID(), serviceID);
    session->serviceDisconnected(serviceID);
    session->updateRelayReceivers(m_globalServices.shelfUrl);
    completeShutdownIfDue(session);
}

void SessionService::handleShutdownCompleted(JsonDocument& request)
{
    const std::lock_guard lock(m_mutex);
    const SessionPointer& session = getSession(request);
    const ServiceID serviceID = readServiceID(request);
    if (!session->isShuttingDown()) {
        // It belongs to an earlier session of the same project.
        BV_LOG_WARNING("Ignoring a completed shutdown in a running session " +
                       describeMember(session->getSessionID(), serviceID));
        return;
    }
    session->removeService(serviceID);
    completeShutdownIfDue(session);
}

void SessionService::serviceFailure(const std::string& sessionID, ServiceID serviceID)
{
    const std::lock_guard lock(m_mutex);
    BV_LOG_WARNING("Handling service failure " + describeMember(sessionID, serviceID));
    const SessionPointer& session = getSession(sessionID);
    session->removeFailedService(serviceID);
    beginShutdown(session, serviceID, true);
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
    if (std::erase_if(m_sessions, [&](const auto& entry) { return entry.second == session; }) > 0)
        m_hubSessionService.notifySessionShutdownCompleted(session->getSessionID());
    return true;
}

} // namespace bv::siteSession
