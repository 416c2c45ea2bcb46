#pragma once

#include "BVCommunication/Dispatch/ActionHandler.h"
#include "BVSystem/Machine/SystemInformation.h"
#include "SiteSessionService/Hubs/HubDirectoryService.h"
#include "SiteSessionService/Hubs/HubSessionService.h"
#include "SiteSessionService/Sessions/Session.h"
#include "SiteSessionService/Site/SessionTypes.h"

#include <set>

namespace bv::siteSession {

/// The sessions of one site, from the request that opens one to the report that frees its project.
///
/// Handlers and workers take the mutex, and the other private functions expect it to be held. It comes before the
/// mutex of a session and those of the hub connections.
class SessionService final : public ActionHandler, public HubSessionService::Site {
public:
    /// Never destroyed, because its threads run until the process ends.
    static SessionService& instance();

    /// Returns once the site is registered at the hub. The result is an exit code.
    int initialize(const std::string& ownUrl, const std::string& hubSessionServiceUrl);

    const std::string& getUrl() const override { return m_url; }

private:
    using SessionPointer = std::shared_ptr<Session>;

    SessionService();

    // SessionService.cpp
    /// Throws ObjectNotFoundException.
    const SessionPointer& getSession(const std::string& sessionID) const;
    const SessionPointer& getSession(const JsonDocument& request) const;
    static ServiceID readServiceID(const JsonDocument& request);
    ServiceInitData createServiceInitData(Session& session, ServiceID id) const;
    void handleSetGlobalLogFlags(JsonDocument& request);
    std::string handleGetSystemInformation();
    std::string handleGetDebugInformation();

    // GlobalServices.cpp
    void describeForRegistration(JsonDocument& request) override;
    void setGlobalServices(const GlobalServicesInfo& services) override;
    ReturnMessage handleGetAuthURL();
    ReturnMessage handleGetGlobalServicesURL(JsonDocument& request);
    ReturnMessage handleRegisterNewHubDirectoryService(JsonDocument& request);
    ReturnMessage handleRegisterNewShelfService(JsonDocument& request);
    void setShelfUrl(const std::string& url);

    // SessionStartup.cpp
    ReturnMessage handleCreateNewSession(JsonDocument& request);
    /// A client without a certificate reaches its session only through a relay: the address that it would name in
    /// its place is one to which every service of the session would send with the back end's certificate.
    ReturnMessage handleCreateNewSessionFromClient(JsonDocument& request);
    ReturnMessage handleConfirmService(JsonDocument& request);
    ReturnMessage handleCheckStartupCompleted(JsonDocument& request);
    ReturnMessage handleShowService(JsonDocument& request);
    ReturnMessage handleGetSessionExists(JsonDocument& request);
    /// Returns what the creator needs to join.
    JsonDocument startSession(Session& session, const JsonDocument& request);
    Service& addCreator(Session& session, const JsonDocument& request);
    Service& runSocketForwarder(Session& session);
    void runMandatoryServices(Session& session, const std::list<ServiceBase>& services, ServiceID creatorID);

    // SessionShutdown.cpp
    ReturnMessage handleShutdownSession(JsonDocument& request);
    ReturnMessage handleShutdownSessionFromClient(JsonDocument& request);
    void handleServiceFailure(JsonDocument& request);
    ReturnMessage handleServiceStartupFailed(JsonDocument& request);
    void handleServiceClosing(JsonDocument& request);
    void handleShutdownCompleted(JsonDocument& request);
    /// Ends the session. Takes the mutex.
    void serviceFailure(const std::string& sessionID, ServiceID serviceID);
    void endSessionAfterFailure(const std::string& sessionID, ServiceID serviceID);
    /// A site reports the end of a process when it notices it, and the session may have ended before through its own
    /// pings or another site's report. Such a report changes nothing. True, having logged it, for one of those.
    bool isLateReport(std::string_view report, const std::string& sessionID, ServiceID serviceID) const;
    void rememberEndedSession(const std::string& sessionID);
    /// Stops waiting for a site's report. Takes the mutex.
    void serviceEnded(const SessionPointer& session, ServiceID serviceID);
    void beginShutdown(const SessionPointer& session, ServiceID requestingID, bool isEmergency);
    /// Undoes the start of a session that was confirmed at the hub, but never stored.
    void abandonSession(Session& session);
    void completeShutdownIfDue(const SessionPointer& session);
    void startShutdownWorker();
    PeriodicTask::Pause shutdownWorker();
    bool checkShuttingDown();
    bool checkShutdownCompleted();

    // DeveloperActions.cpp
    std::string handleGetMandatoryServices();
    ReturnMessage handleAddMandatoryService(JsonDocument& request);
    ReturnMessage handleRemoveMandatoryService(JsonDocument& request);
    ReturnMessage handleEnableServiceDebug(JsonDocument& request);
    ReturnMessage handleDisableServiceDebug(JsonDocument& request);
    /// Adds the service to the session, and writes the file from which a developer starts it.
    Service& runServiceInDebug(const ServiceBase& description, Session& session);
    std::string takeDebugUrl(Service& service);

    /// Set before any thread starts.
    std::string m_url;
    HubSessionService m_hubSessionService{*this};
    HubDirectoryService m_hubDirectoryService;

    std::mutex m_mutex;
    GlobalServicesInfo m_globalServices;
    SystemInformation m_systemInformation;
    MandatoryServices m_mandatoryServices = getDefaultMandatoryServices();
    std::set<std::string> m_debugServices;
    PortManager m_debugPorts;
    std::map<std::string, SessionPointer> m_sessions;

    /// These hold the sessions themselves, because a project that is opened again has the same session ID.
    std::deque<std::pair<SessionPointer, bool /*isEmergency*/>> m_shutdownQueue;
    std::deque<SessionPointer> m_shutdownCompletedQueue;
    std::optional<PeriodicTask> m_shutdownWorker;
    /// The most recent last, and bounded, since a site runs for months. A session of the same ID that opens later
    /// takes precedence: it is looked for first.
    std::deque<std::string> m_endedSessions;
};

} // namespace bv::siteSession
