#pragma once

#include "BVCommunication/Hosting/PeriodicTask.h"
#include "BVCore/Json/JsonWriter.h"
#include "BVCore/Service/ServiceBase.h"
#include "BVSystem/Network/PortManager.h"
#include "SiteDirectoryService/Processes/Service.h"

#include <map>
#include <mutex>

namespace bv::sitedirectory {

/// Turns start requests into running processes, watches them, and takes their ports back when they have ended.
///
/// A service goes from requested to initialising, from where a failure sends it back, and on to alive. When its
/// process ends it is failed until that has been reported. One that is no longer wanted is stopping until it ends.
///
/// A service is in exactly one list at any time. One lock guards them all, and is never held during a request to
/// another process. The manager must outlive the processes that it starts.
class ServiceManager {
public:
    struct RelayAddresses {
        std::string serviceUrl;
        std::string websocketUrl;
    };

    void addPortRange(uint16_t first, uint16_t last) { m_portManager.addPortRange(first, last); }
    void setServicesIPAddress(std::string address) { m_servicesIPAddress = std::move(address); }

    /// Empty, with a lastError, when this machine does not offer the service.
    std::optional<SupportedService> findSupportedService(const ServiceInitData& initData);
    std::string lastError() const;

    /// Queues the start. False, with a lastError, when it is refused. Later failures go to the session service.
    bool requestStartService(const ServiceInitData& initData);

    /// One attempt to start the relay, which returns only when it listens or has been ended again.
    std::optional<RelayAddresses> requestStartSocketForwarder(const RequestedService& request);

    /// Drops the starts that are not complete. The ends of the running services are expected from now on.
    void sessionShutdown(const std::string& sessionID);

    /// Both forget services, whose ends are then no longer reported.
    void sessionShutdownCompleted(const std::string& sessionID);
    void serviceDisconnected(const std::string& sessionID, ServiceID serviceID);

    /// Adds the sessions with their running services.
    void getSessionInformation(json::Writer writer) const;
    void getDebugInformation(SDRDebugInfo& information) const;

private:
    using Pause = PeriodicTask::Pause;
    using Services = std::list<Service>;
    using Selection = std::function<bool(const ServiceInitData&)>;

    /// What has happened to a service's session while an initialiser was waiting for that service.
    enum class Fate { Wanted, SessionEnding, Forgotten };

    struct HeldService {
        Service service;
        Fate fate = Fate::Wanted;
    };

    struct AliveSession {
        std::string sessionServiceUrl;
        Services services;
    };

    struct FailedService {
        RunResult result;
        Service service;
        /// A relay whose client has left is not judged before then: the client's word that it closes the session may
        /// still be on its way.
        std::optional<std::chrono::steady_clock::time_point> heldUntil;
    };

    // The passes of the workers.
    Pause workerServiceStarter();
    Pause workerServiceInitializer();
    Pause workerHealthCheck();
    Pause workerHealthCheckFail();
    Pause workerServiceStopper();

    // These need the lock.
    void runWorkers();
    void wakeWorkers();
    bool startProcess(Service& service);
    void freePorts(const Service& service);
    void enforceEnds();
    void addAlive(Service service);
    void requeueService(const Service& service);
    void cleanUpRequestedList(const Selection& selection);
    void cleanUpIniList(const Selection& selection, Fate fate);
    void cleanUpAliveList(const Selection& selection);
    std::optional<FailedService> takeDueFailure(Pause& untilNext);

    std::string m_servicesIPAddress;

    mutable std::mutex m_mutex;
    PortManager m_portManager;
    std::string m_lastError;
    std::list<RequestedService> m_requestedServices;
    Services m_initializingServices;
    std::list<HeldService> m_heldServices;
    std::map<std::string, AliveSession> m_aliveSessions;
    std::list<FailedService> m_failedServices;
    /// Still to be told to end.
    Services m_newStoppingServices;
    Services m_stoppingServices;

    /// Last, so that they end before what they work on.
    std::list<PeriodicTask> m_workers;
};

} // namespace bv::sitedirectory
