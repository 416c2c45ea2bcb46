#pragma once

#include "BVCommunication/Dispatch/ActionHandler.h"
#include "BVCommunication/Hosting/PeriodicTask.h"
#include "BVCore/Service/ServiceBase.h"
#include "BVSystem/Machine/SystemInformation.h"
#include "HubSessionService/Records/SiteSessionService.h"

#include <condition_variable>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <vector>

namespace bv::hubSession {

/// The registry of the central services and of all sessions. A project has at most one session among all sites.
///
/// The dispatcher runs one action at a time, so only what these share with the two workers and with the sites' reports
/// on sessions needs the registry's mutex. It is never held during a request to another service.
class HubSessionService : public ServiceBase, public ActionHandler {
public:
    /// Never destroyed, because its workers run until the process ends.
    static HubSessionService& instance();

    /// Dispatches a request of the back end. A site answers nobody while it confirms a session or reports its closing
    /// or end, so these three don't wait for the running action, which may be waiting for that site.
    std::string execute(const std::string& message);

    /// A leading "tls@" is dropped.
    void setDatabaseUrl(std::string_view url);
    const std::string& getDatabaseUrl() const { return m_databaseUrl; }

    void setAuthorizationUrl(std::string url) { m_authorizationUrl = std::move(url); }
    const std::string& getAuthorizationUrl() const { return m_authorizationUrl; }

private:
    HubSessionService();

    // HubSessionService.cpp
    std::string handleGetBuildInformation();
    std::string handleGetDebugInformation();
    std::string handleGetSystemInformation();
    std::string handleGetProjectTemplates(JsonDocument& request);
    std::string handlePrepareFrontendInstaller();
    std::string handleGetFrontendInstaller();

    // SessionPlacement.cpp
    ReturnMessage handleCreateSession(JsonDocument& request);
    ReturnMessage handleConfirmSession(JsonDocument& request);
    ReturnMessage handleCheckProjectOpen(JsonDocument& request);
    ReturnMessage handleShutdownSession(JsonDocument& request);
    ReturnMessage handleSessionClosing(JsonDocument& request);
    /// The caller holds `lock` on the registry's mutex, which is released while it waits.
    bool awaitEndOfClosingSession(std::unique_lock<std::mutex>& lock, const std::string& sessionId);
    /// The caller holds the registry's mutex.
    void forgetSession(const std::string& sessionId);
    /// Null when the session is not registered.
    SiteSessionService* getSssFromSessionId(const std::string& sessionId);
    PeriodicTask::Pause workerSessionIni();

    // SiteRegistry.cpp
    ReturnMessage handleRegisterSessionService(JsonDocument& request);
    ReturnMessage handleCheckSessionServiceRegistered(JsonDocument& request);
    ServiceID addSessionService(SiteSessionService site);
    void removeSessionService(ServiceID id);
    ServiceID takeFreeId();
    std::vector<SiteSessionService> copySites();
    PeriodicTask::Pause workerHealthCheck();

    // GlobalServices.cpp
    ReturnMessage handleNewHubDirectoryService(JsonDocument& request);
    ReturnMessage handleRegisterShelfService(JsonDocument& request);
    ReturnMessage handleGetGlobalServicesUrl();
    void handleSetGlobalLogFlags(JsonDocument& request);

    std::string m_databaseUrl;
    std::string m_authorizationUrl;
    /// Changed only under the registry's mutex.
    std::string m_hubDirectoryUrl;
    std::string m_shelfUrl;
    SystemInformation m_systemInformation;
    /// Base64, from the request that prepares it to the one that fetches it.
    std::string m_frontendInstaller;

    std::mutex m_registryMutex;
    std::map<ServiceID, SiteSessionService> m_siteSessionServices;
    /// Names, for each session, the one site whose record has it.
    std::map<std::string, ServiceID> m_sessionToSss;
    /// Sessions whose site has begun to shut them down. Their projects are free once their end is reported.
    std::set<std::string> m_closingSessions;
    /// Notified whenever a session leaves the registry.
    std::condition_variable m_sessionRemoved;
    ServiceID m_sssIdCounter = 0;

    /// Both start with the first registration.
    std::optional<PeriodicTask> m_healthCheck;
    std::optional<PeriodicTask> m_confirmationWatch;
};

} // namespace bv::hubSession
