#include "SiteSessionService/Sessions/Session.h"

#include "BVCommunication/Actions/Lifecycle.h"
#include "BVCommunication/Hosting/SessionAccess.h"
#include "BVCore/Json/Json.h"
#include "BVCore/Logging/Log.h"
#include "BVSystem/Exceptions/Exception.h"

#include <algorithm>

namespace bv::siteSession {
namespace {

auto hasID(ServiceID id)
{
    return [id](const Service& service) { return service.getServiceID() == id; };
}

} // namespace

Session::Session(SessionDescription description, PortManager& debugPorts, Reports reports)
    : m_description(std::move(description)), m_secret(createSessionSecret()), m_debugPorts(debugPorts),
      m_reports(std::move(reports))
{
    BV_LOG_DETAILED("New session created { " + getLogText() + " }");
}

Session::~Session()
{
    BV_LOG_DETAILED("Session destroyed { " + getLogText() + " }");
}

bool Session::isShuttingDown() const
{
    const std::lock_guard lock(m_mutex);
    return m_isShuttingDown;
}

Service& Session::addRequestedService(const ServiceBase& description)
{
    const std::lock_guard lock(m_mutex);
    // Services are only added while the session is created, so no ID is ever given twice.
    if (m_lastServiceID == std::numeric_limits<ServiceID>::max())
        throw OutOfBoundsException("No free ID available");

    Service& service = m_services.emplace_back(description);
    service.setServiceID(++m_lastServiceID);
    service.setRequested(true);
    BV_LOG_DETAILED("Service created: " + service.toJson());
    return service;
}

ServiceBase Session::getServiceBaseFromID(ServiceID id)
{
    const std::lock_guard lock(m_mutex);
    return getServiceFromID(id);
}

ServiceInitData Session::createServiceInitData(ServiceID id, ServiceInitData siteData)
{
    const ServiceBase service = getServiceBaseFromID(id);
    siteData.setServiceName(service.getServiceName());
    siteData.setServiceType(service.getServiceType());
    siteData.setServiceID(id);
    siteData.setSessionID(m_description.id);
    siteData.setSessionType(m_description.type);
    siteData.setUsername(m_description.userName);
    siteData.setDatabaseUsername(m_description.databaseUsername);
    siteData.setDatabasePassword(m_description.databasePassword);
    siteData.setUserCollection(m_description.userCollection);
    return siteData;
}

void Session::confirmService(ServiceID id, const std::optional<std::string>& url)
{
    std::unique_lock lock(m_mutex);
    Service& service = getServiceFromID(id);
    service.setRequested(false);
    service.setAlive(true);
    if (url)
        service.setServiceURL(*url);
    const JsonDocument introduction = buildBroadcastDocument(actions::lifecycle::ServiceConnected, service);
    lock.unlock();
    broadcast(introduction, MessageType::Execute, id);
}

bool Session::hasRequestedServices(ServiceID ignored) const
{
    const std::lock_guard lock(m_mutex);
    return std::ranges::any_of(
        m_services, [&](const Service& service) { return service.isRequested() && service.getServiceID() != ignored; });
}

bool Session::hasShuttingDownServices() const
{
    const std::lock_guard lock(m_mutex);
    return std::ranges::any_of(m_services, &Service::isShuttingDown);
}

ServiceRunData Session::getServiceRunData(ServiceID ignored) const
{
    ServiceRunData data;
    for (const Service& service : copyServices(&Service::isVisible)) {
        if (service.getServiceID() != ignored)
            data.addService(service);
    }
    return data;
}

void Session::removeService(ServiceID id)
{
    const std::lock_guard lock(m_mutex);
    removeServices(hasID(id));
}

void Session::removeFailedService(ServiceID id)
{
    for (const Service& service : copyServices(hasID(id)))
        BV_LOG_DETAILED("Removing failed service from session { " + service.getLogText(getSessionID()) + " }");
    removeService(id);
}

void Session::serviceDisconnected(ServiceID id)
{
    for (const Service& service : copyServices(hasID(id))) {
        BV_LOG_DETAILED("Removing service from session { " + service.getLogText(getSessionID()) + " }");
        removeService(id);
        broadcast(buildBroadcastDocument(actions::lifecycle::ServiceDisconnected, service), MessageType::Execute);
    }
}

void Session::addAliveServicesToJsonArray(JsonValue& array, JsonAllocator& allocator) const
{
    for (const Service& service : copyServices(&Service::isVisible))
        json::append(array, service, allocator);
}

void Session::fillDebugInformation(SSSDebugInfo::SessionInfo& info) const
{
    info.sessionId = m_description.id;
    info.sessionType = m_description.type;
    info.userName = m_description.userName;
    info.projectName = m_description.projectName;
    info.collectionName = m_description.collectionName;
    info.userCollection = m_description.userCollection;
    info.userCredName = m_description.userName;
    info.dataBaseCredName = m_description.databaseUsername;

    const std::lock_guard lock(m_mutex);
    info.isHealthCheckRunning = m_healthCheck && !m_isShuttingDown;
    info.isShuttingDown = m_isShuttingDown;
    for (const Service& service : m_services)
        service.fillDebugEntry(info.services.emplace_back());
}

std::list<std::string> Session::getToolBarTabOrder()
{
    return {"File",   "View",  "Home",     "Modeling", "Mesh",           "FIT-TD",
            "PHREEC", "GetDP", "ElmerFEM", "OpenEMS",  "Post Processing"};
}

void Session::prepareSessionForShutdown(ServiceID requestingID)
{
    BV_LOG_DETAILED("Preparing session for shutdown { \"SessionID\": \""
                    << getSessionID() << "\", \"RequestingServiceID\": " << requestingID << " }");
    {
        const std::lock_guard lock(m_mutex);
        m_isShuttingDown = true;
    }

    // A relay may outlive the session, and the ports of its receivers will be given to other sessions.
    updateRelayReceivers({});

    const std::lock_guard lock(m_mutex);
    removeServices([&](const Service& service) {
        return service.isRequested() || (service.isRelay() && service.getServiceID() == requestingID);
    });
    for (Service& service : m_services) {
        service.setAlive(false);
        service.setRunning(false);
        service.setShuttingDown(true);
    }
}

std::string Session::getLogText() const
{
    return "\"SessionID\": \"" + m_description.id + "\", \"UserName\": \"" + m_description.userName +
           "\", \"ProjectName\": \"" + m_description.projectName + "\", \"CollectionName\": \"" +
           m_description.collectionName + "\", \"SessionType\": \"" + m_description.type + '"';
}

std::vector<Service> Session::copyServices(const Filter& filter) const
{
    const std::lock_guard lock(m_mutex);
    std::vector<Service> services;
    std::ranges::copy_if(m_services, std::back_inserter(services), filter);
    return services;
}

Service& Session::getServiceFromID(ServiceID id)
{
    const auto service = std::ranges::find_if(m_services, hasID(id));
    if (service != m_services.end())
        return *service;
    const std::string text = "Service not found { \"ServiceID\": " + std::to_string(id);
    BV_LOG_ERROR(text + ", \"SessionID\": \"" + getSessionID() + "\" }");
    throw ObjectNotFoundException(text + " }");
}

void Session::removeServices(const Filter& filter)
{
    m_services.remove_if([&](const Service& service) {
        if (!filter(service))
            return false;
        if (service.isDebug()) {
            for (const uint16_t port : service.getPortNumbers())
                m_debugPorts.freePort(port);
            std::error_code alreadyGone;
            std::filesystem::remove(service.getDebugStartFile(), alreadyGone);
        }
        BV_LOG_DETAILED("Service destroyed: " + service.toJson());
        return true;
    });
}

} // namespace bv::siteSession
