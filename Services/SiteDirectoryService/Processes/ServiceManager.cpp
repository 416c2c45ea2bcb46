#include "SiteDirectoryService/Processes/ServiceManager.h"

#include "BVCommunication/Actions/Service.h"
#include "BVCommunication/Actions/Session.h"
#include "BVCore/Logging/Log.h"
#include "SiteDirectoryService/Processes/Handshake.h"
#include "SiteDirectoryService/Processes/ServiceLogText.h"
#include "SiteDirectoryService/Processes/SessionReports.h"

namespace bv::sitedirectory {
namespace {

/// The end of a process wakes the health check at once; this is only its longest pause.
constexpr std::chrono::seconds ServiceCheckAliveFrequency(1);

constexpr PeriodicTask::Pause AtOnce{};

/// The relay ends with code 0 as soon as its client disconnects, and the client's request to close the session travels
/// through the session service and the hub before it arrives here; on a busy machine that took more than 5 s. A client
/// that vanishes without that request still ends its session, this much later.
constexpr std::chrono::seconds ClientLeaveGrace(15);

template <typename T>
T takeFirst(std::list<T>& list)
{
    T first = std::move(list.front());
    list.pop_front();
    return first;
}

template <typename Condition>
void moveIf(std::list<Service>& source, std::list<Service>& target, Condition condition)
{
    for (auto next = source.begin(); next != source.end();) {
        if (const auto service = next++; condition(*service))
            target.splice(target.end(), source, service);
    }
}

auto ofSession(const std::string& sessionID)
{
    return [sessionID](const ServiceInitData& initData) { return initData.getSessionID() == sessionID; };
}

void logStartRequest(const ServiceInitData& initData)
{
    BV_LOG_DETAILED("Service start requested { \"ServiceID\": "
                    << initData.getServiceID() << ", \"Name\": \"" << initData.getServiceName() << "\", \"Type\": \""
                    << initData.getServiceType() << "\", \"SessionID\": \"" << initData.getSessionID()
                    << "\", \"SssUrl\": \"" << initData.getSessionServiceURL() << "\" }");
}

SDRDebugInfo::ServiceInfo describe(const Service& service)
{
    return {.id = service.initData.getServiceID(),
            .name = service.initData.getServiceName(),
            .type = service.initData.getServiceType(),
            .sessionId = service.getSessionID(),
            .sssUrl = service.initData.getSessionServiceURL(),
            .url = service.getUrl(),
            .websocketUrl = service.getWebsocketUrl(),
            .startCounter = service.counters.startCounter,
            .iniAttempt = service.counters.iniAttempt,
            .maxCrashRestarts = service.counters.maxCrashRestarts,
            .maxStartupRestarts = service.counters.maxStartupRestarts,
            .isShuttingDown = service.isShuttingDown()};
}

} // namespace

std::optional<SupportedService> ServiceManager::findSupportedService(const ServiceInitData& initData)
{
    std::optional<SupportedService> entry = Configuration::instance().getSupportedService(initData.getServiceName());
    if (!entry) {
        const std::scoped_lock lock(m_mutex);
        m_lastError =
            "The service \"" + initData.getServiceName() + "\" is not supported by this Site Directory Service";
        BV_LOG_ERROR(m_lastError);
    }
    return entry;
}

std::string ServiceManager::lastError() const
{
    const std::scoped_lock lock(m_mutex);
    return m_lastError;
}

bool ServiceManager::requestStartService(const ServiceInitData& initData)
{
    const std::optional<SupportedService> entry = findSupportedService(initData);
    if (!entry)
        return false;

    logStartRequest(initData);
    const std::scoped_lock lock(m_mutex);
    m_requestedServices.push_back({initData, RestartCounters(*entry)});
    runWorkers();
    return true;
}

std::optional<ServiceManager::RelayAddresses>
ServiceManager::requestStartSocketForwarder(const RequestedService& request)
{
    logStartRequest(request.initData);
    Service relay(request);
    if (const std::scoped_lock lock(m_mutex); !startProcess(relay))
        return std::nullopt;

    BV_LOG_DETAILED("Relay started successfully. Now checking if alive");
    if (!awaitRelay(relay)) {
        BV_LOG_ERROR("Relay Service check alive failed { " << serviceLogText(relay) << " }");
        const RunResult ended = relay.shutdown();
        BV_LOG_ERROR("Shutting relay service down with error " << resultLogText(ended, relay));
        const std::scoped_lock lock(m_mutex);
        freePorts(relay);
        return std::nullopt;
    }

    BV_LOG_DETAILED("Verified that relay service is alive");
    const std::scoped_lock lock(m_mutex);
    addAlive(relay);
    runWorkers();
    return RelayAddresses{relay.getUrl(), relay.getWebsocketUrl()};
}

void ServiceManager::sessionShutdown(const std::string& sessionID)
{
    const std::scoped_lock lock(m_mutex);
    cleanUpRequestedList(ofSession(sessionID));
    cleanUpIniList(ofSession(sessionID), Fate::SessionEnding);
    if (const auto session = m_aliveSessions.find(sessionID); session != m_aliveSessions.end()) {
        for (Service& service : session->second.services)
            service.setShuttingDown(true);
    }
    // A relay whose client has left just before it asked to close the session: its end was a regular one.
    for (FailedService& failed : m_failedServices) {
        if (failed.heldUntil && failed.service.getSessionID() == sessionID) {
            failed.service.setShuttingDown(true);
            failed.heldUntil.reset();
        }
    }
    wakeWorkers();
}

void ServiceManager::sessionShutdownCompleted(const std::string& sessionID)
{
    const std::scoped_lock lock(m_mutex);
    cleanUpRequestedList(ofSession(sessionID));
    cleanUpIniList(ofSession(sessionID), Fate::Forgotten);
    cleanUpAliveList(ofSession(sessionID));
    m_aliveSessions.erase(sessionID);
    wakeWorkers();
}

void ServiceManager::serviceDisconnected(const std::string& sessionID, ServiceID serviceID)
{
    const Selection thatService = [&](const ServiceInitData& initData) {
        return initData.getSessionID() == sessionID && initData.getServiceID() == serviceID;
    };
    const std::scoped_lock lock(m_mutex);
    cleanUpRequestedList(thatService);
    cleanUpIniList(thatService, Fate::Forgotten);
    cleanUpAliveList(thatService);
    wakeWorkers();
}

ServiceManager::Pause ServiceManager::workerServiceStarter()
{
    std::unique_lock lock(m_mutex);
    if (m_requestedServices.empty())
        return PeriodicTask::UntilWoken;

    Service service(takeFirst(m_requestedServices));
    BV_LOG_DETAILED("Starting service: " << service.initData.getServiceName());
    if (++service.counters.startCounter > service.counters.maxStartupRestarts) {
        BV_LOG_ERROR("Maximum number of start attempts (" << service.counters.maxStartupRestarts
                                                          << ") reached for service  { "
                                                          << serviceLogText(service.initData) << " }");
    } else if (startProcess(service)) {
        BV_LOG_DETAILED("Service was started " << progressLogText(service));
        m_initializingServices.push_back(std::move(service));
        wakeWorkers();
        return AtOnce;
    }

    lock.unlock();
    serviceStartFailed(service.initData);
    return AtOnce;
}

ServiceManager::Pause ServiceManager::workerServiceInitializer()
{
    std::unique_lock lock(m_mutex);
    if (m_initializingServices.empty())
        return PeriodicTask::UntilWoken;

    Service service = takeFirst(m_initializingServices);
    ++service.counters.iniAttempt;
    const auto held = m_heldServices.insert(m_heldServices.end(), {service});

    lock.unlock();
    const HandshakeResult result = tryToInitialize(service);
    if (result == HandshakeResult::Failed)
        service.shutdown();
    lock.lock();

    const Fate fate = held->fate;
    m_heldServices.erase(held);
    if (fate != Fate::Wanted) {
        // The service may have confirmed itself meanwhile, and then its session service waits to hear of its end.
        service.setShuttingDown(fate == Fate::SessionEnding && result != HandshakeResult::NotYet);
        (result == HandshakeResult::Failed ? m_stoppingServices : m_newStoppingServices).push_back(std::move(service));
    } else if (result == HandshakeResult::Failed) {
        freePorts(service);
        requeueService(service);
    } else if (result == HandshakeResult::Initialized) {
        addAlive(std::move(service));
    } else {
        m_initializingServices.push_back(std::move(service));
    }
    wakeWorkers();
    return AtOnce;
}

ServiceManager::Pause ServiceManager::workerHealthCheck()
{
    const std::scoped_lock lock(m_mutex);
    Services ended;
    for (auto& [sessionID, session] : m_aliveSessions)
        moveIf(session.services, ended, [](const Service& service) { return !service.checkAlive().isOk(); });

    for (const Service& service : ended) {
        BV_LOG_DETAILED("Service is not running anymore " << progressLogText(service));
        std::optional<std::chrono::steady_clock::time_point> heldUntil;
        if (service.isRelay() && !service.isShuttingDown() && service.hasEndedRegularly())
            heldUntil = std::chrono::steady_clock::now() + scaledPeriod(ClientLeaveGrace);
        m_failedServices.push_back({service.checkAlive(), service, heldUntil});
        wakeWorkers();
    }
    enforceEnds();
    return ServiceCheckAliveFrequency;
}

/// A process that hangs would keep its ports for good, and with its session also the project's lock.
void ServiceManager::enforceEnds()
{
    for (auto& [sessionID, session] : m_aliveSessions) {
        for (Service& service : session.services) {
            if (service.isShuttingDown())
                service.enforceEnd();
        }
    }
    for (Service& service : m_stoppingServices)
        service.enforceEnd();
}

std::optional<ServiceManager::FailedService> ServiceManager::takeDueFailure(Pause& untilNext)
{
    const auto now = std::chrono::steady_clock::now();
    untilNext = PeriodicTask::UntilWoken;
    for (auto failed = m_failedServices.begin(); failed != m_failedServices.end(); ++failed) {
        if (!failed->heldUntil || *failed->heldUntil <= now) {
            FailedService due = std::move(*failed);
            m_failedServices.erase(failed);
            return due;
        }
        const auto wait = std::chrono::ceil<Pause>(*failed->heldUntil - now);
        untilNext = std::min(untilNext, wait);
    }
    return std::nullopt;
}

ServiceManager::Pause ServiceManager::workerHealthCheckFail()
{
    std::unique_lock lock(m_mutex);
    Pause untilNext;
    std::optional<FailedService> failed = takeDueFailure(untilNext);
    if (!failed)
        return untilNext;

    const RunResult result = failed->result;
    const Service service = std::move(failed->service);
    freePorts(service);
    if (service.isShuttingDown()) {
        lock.unlock();
        BV_LOG_DETAILED("Service shutdown completed " << progressLogText(service));
        notifyServiceShutdownCompleted(service);
        return AtOnce;
    }

    cleanUpRequestedList(ofSession(service.getSessionID()));
    cleanUpIniList(ofSession(service.getSessionID()), Fate::SessionEnding);
    wakeWorkers();
    lock.unlock();
    BV_LOG_ERROR("Service checkAlive failed  " << resultLogText(result, service));
    const RunResult ended = service.shutdown();
    BV_LOG_ERROR("Shutting down service with error " << resultLogText(ended, service));
    notifySessionEmergencyShutdown(service);
    return AtOnce;
}

ServiceManager::Pause ServiceManager::workerServiceStopper()
{
    std::unique_lock lock(m_mutex);
    const Services unwanted = m_newStoppingServices;
    m_stoppingServices.splice(m_stoppingServices.end(), m_newStoppingServices);

    lock.unlock();
    for (const Service& service : unwanted)
        dismiss(service);
    lock.lock();

    Services ended;
    moveIf(m_stoppingServices, ended, [](const Service& service) { return !service.checkAlive().isOk(); });
    for (const Service& service : ended)
        freePorts(service);

    lock.unlock();
    for (const Service& service : ended) {
        if (service.isShuttingDown())
            notifyServiceShutdownCompleted(service);
    }
    return PeriodicTask::UntilWoken;
}

void ServiceManager::runWorkers()
{
    if (!m_workers.empty()) {
        wakeWorkers();
        return;
    }

    const auto start = [this](uint32_t count, const char* name, Pause (ServiceManager::*pass)()) {
        for (uint32_t started = 0; started < count; ++started)
            m_workers.emplace_back(name, [this, pass] { return (this->*pass)(); });
    };
    const Configuration& configuration = Configuration::instance();
    start(configuration.getServiceStartWorkerCount(), "ServiceManager::workerServiceStarter",
          &ServiceManager::workerServiceStarter);
    start(configuration.getInitializeWorkerCount(), "ServiceManager::workerServiceInitializer",
          &ServiceManager::workerServiceInitializer);
    start(1, "ServiceManager::workerHealthCheck", &ServiceManager::workerHealthCheck);
    start(1, "ServiceManager::workerServiceStopper", &ServiceManager::workerServiceStopper);
    start(1, "ServiceManager::workerHealthCheckFail", &ServiceManager::workerHealthCheckFail);
}

void ServiceManager::wakeWorkers()
{
    for (PeriodicTask& worker : m_workers)
        worker.wake();
}

bool ServiceManager::startProcess(Service& service)
{
    const uint16_t websocketPort = service.isRelay() ? m_portManager.determineAndBlockBindablePort() : 0;
    const uint16_t port = m_portManager.determineAndBlockBindablePort();
    const RunResult result = service.run(m_servicesIPAddress, port, websocketPort, [this] {
        const std::scoped_lock lock(m_mutex);
        wakeWorkers();
    });
    if (!result.isOk()) {
        BV_LOG_ERROR("Service start failed " << resultLogText(result, service));
        freePorts(service);
    }
    return result.isOk();
}

void ServiceManager::freePorts(const Service& service)
{
    m_portManager.freePort(service.getPort());
    m_portManager.freePort(service.getWebsocketPort());
}

void ServiceManager::addAlive(Service service)
{
    AliveSession& session = m_aliveSessions[service.getSessionID()];
    if (session.sessionServiceUrl.empty())
        session.sessionServiceUrl = service.initData.getSessionServiceURL();
    session.services.push_back(std::move(service));
}

void ServiceManager::requeueService(const Service& service)
{
    m_requestedServices.push_back(service);
    m_requestedServices.back().counters.iniAttempt = 0;
}

void ServiceManager::cleanUpRequestedList(const Selection& selection)
{
    m_requestedServices.remove_if([&](const RequestedService& request) {
        if (!selection(request.initData))
            return false;
        BV_LOG_DETAILED("Removing requested service { " << serviceLogText(request.initData) << " }");
        return true;
    });
}

void ServiceManager::cleanUpIniList(const Selection& selection, Fate fate)
{
    moveIf(m_initializingServices, m_newStoppingServices,
           [&](const Service& service) { return selection(service.initData); });
    for (HeldService& held : m_heldServices) {
        if (selection(held.service.initData))
            held.fate = std::max(held.fate, fate);
    }
}

void ServiceManager::cleanUpAliveList(const Selection& selection)
{
    for (auto& [sessionID, session] : m_aliveSessions)
        moveIf(session.services, m_stoppingServices,
               [&](const Service& service) { return selection(service.initData); });
    for (auto failed = m_failedServices.begin(); failed != m_failedServices.end();) {
        if (const auto held = failed++; held->heldUntil && selection(held->service.initData)) {
            m_stoppingServices.push_back(std::move(held->service));
            m_failedServices.erase(held);
        }
    }

    // A session with the same ID may open next, and must not hear of these.
    for (Services* services : {&m_newStoppingServices, &m_stoppingServices}) {
        for (Service& service : *services) {
            if (selection(service.initData))
                service.setShuttingDown(false);
        }
    }
}

void ServiceManager::getSessionInformation(json::Writer writer) const
{
    const std::scoped_lock lock(m_mutex);
    writer.addObjects(keys::session::Sessions, m_aliveSessions, [](json::Writer& entry, const auto& session) {
        entry.add(keys::session::ID, session.first)
            .addObjects(keys::session::Services, session.second.services,
                        [](json::Writer& item, const Service& service) {
                            item.add(keys::service::ID, service.initData.getServiceID())
                                .add(keys::service::Name, service.initData.getServiceName())
                                .add(keys::service::Type, service.initData.getServiceType())
                                .add(keys::service::Url, service.getUrl());
                        });
    });
}

void ServiceManager::getDebugInformation(SDRDebugInfo& information) const
{
    const std::scoped_lock lock(m_mutex);
    information.setUsedPorts(m_portManager.getBlockedPorts());
    information.setServicesIPAddress(m_servicesIPAddress);
    information.setLastError(m_lastError);
    information.setWorkerRunning(!m_workers.empty());
    information.setServiceCheckAliveFrequency(ServiceCheckAliveFrequency.count());

    for (const RequestedService& request : m_requestedServices)
        information.addRequestedService(describe(Service(request)));
    for (const HeldService& held : m_heldServices)
        information.addInitializingService(describe(held.service));
    for (const Service& service : m_initializingServices)
        information.addInitializingService(describe(service));
    for (const auto& [sessionID, session] : m_aliveSessions) {
        std::list<SDRDebugInfo::ServiceInfo> services;
        for (const Service& service : session.services)
            services.push_back(describe(service));
        information.addAliveSession({sessionID, session.sessionServiceUrl}, std::move(services));
    }
    for (const FailedService& failed : m_failedServices)
        information.addFailedService(describe(failed.service));
    for (const Service& service : m_newStoppingServices)
        information.addNewStoppingService(describe(service));
    for (const Service& service : m_stoppingServices)
        information.addStoppingService(describe(service));
}

} // namespace bv::sitedirectory
