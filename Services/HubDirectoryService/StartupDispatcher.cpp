#include "HubDirectoryService/StartupDispatcher.h"

#include "BVCommunication/Actions/Session.h"
#include "BVCommunication/Hosting/Housekeeping.h"
#include "BVCore/Logging/Log.h"

namespace bv::hubdirectory {

void StartupDispatcher::addRequest(std::list<ServiceInitData> requests)
{
    const std::scoped_lock lock(m_mutex);
    m_requests.splice(m_requests.end(), requests);
    startWorker();
}

void StartupDispatcher::removeSessionRequests(const std::string& sessionID)
{
    const std::scoped_lock lock(m_mutex);
    removeRequests(sessionID);
}

void StartupDispatcher::getDebugInformation(HDSDebugInfo& information) const
{
    const std::scoped_lock lock(m_mutex);
    information.setStartupWorkerRunning(m_worker.has_value());
    information.setStartupWorkerStopping(false);
    for (const ServiceInitData& request : m_requests)
        information.addRequestedService(HDSDebugInfo::infoFromInitData(request));
}

void StartupDispatcher::startWorker()
{
    if (m_worker)
        m_worker->wake();
    else
        m_worker.emplace("StartupDispatcher::workerServiceStarter", [this] { return workerServiceStarter(); });
}

PeriodicTask::Pause StartupDispatcher::workerServiceStarter()
{
    std::unique_lock lock(m_mutex);
    if (m_requests.empty())
        return PeriodicTask::UntilWoken;

    const ServiceInitData request = std::move(m_requests.front());
    m_requests.pop_front();
    if (!m_place(request)) {
        removeRequests(request.getSessionID());
        // The session service answers the report with a shutdown request, which needs the queue.
        lock.unlock();
        serviceStartRequestFailed(request);
    }
    return {};
}

void StartupDispatcher::removeRequests(const std::string& sessionID)
{
    m_requests.remove_if([&](const ServiceInitData& request) { return request.getSessionID() == sessionID; });
}

void StartupDispatcher::serviceStartRequestFailed(const ServiceInitData& request)
{
    BV_LOG_ERROR("Service startup failed { \"ID\": "
                 << request.getServiceID() << ", \"Name\": \"" << request.getServiceName() << "\", \"Type\": \""
                 << request.getServiceType() << "\", \"SessionID\": \"" << request.getSessionID()
                 << "\", \"SssUrl\": \"" << request.getSessionServiceURL() << "\" }");

    if (!reportToSessionService(actions::session::ServiceStartupFailed, request)) {
        BV_LOG_ERROR("Failed to notify session service about failed service startup { \"SSS.Url\": \""
                     << request.getSessionServiceURL() << "\" }");
    }
}

} // namespace bv::hubdirectory
