#include "HubDirectoryService/Application.h"

#include "BVCommunication/Actions/Directory.h"
#include "BVCommunication/Actions/Hub.h"
#include "BVCommunication/Actions/Lifecycle.h"
#include "BVCommunication/Actions/Relay.h"
#include "BVCommunication/Actions/Service.h"
#include "BVCommunication/Actions/Session.h"
#include "BVCommunication/Hosting/Housekeeping.h"
#include "BVCore/Json/Json.h"
#include "BVCore/Logging/Log.h"
#include "BVSystem/Exceptions/Exception.h"

#include <algorithm>

namespace bv::hubdirectory {
namespace {

using Refusal = std::optional<ReturnMessage>;

constexpr char InvalidLoadText[] = "Invalid system values provided";

Refusal checkMember(const JsonDocument& request, const std::string& key, bool (JsonValue::*hasType)() const)
{
    const JsonValue* const member = json::find(request, key);
    if (!member) {
        BV_LOG_WARNING("Missing JSON member \"" << key << "\"");
        return ReturnMessage::failed("JSON member \"" + key + "\" is missing");
    }
    if (!(member->*hasType)()) {
        const std::string reason = "JSON member \"" + key + "\" invalid type";
        BV_LOG_WARNING(reason);
        return ReturnMessage::failed(reason);
    }
    return std::nullopt;
}

Refusal checkRegistration(const JsonDocument& request)
{
    if (Refusal refusal = checkMember(request, keys::service::Url, &JsonValue::IsString))
        return refusal;
    if (Refusal refusal = checkMember(request, keys::directory::SupportedServices, &JsonValue::IsArray))
        return refusal;

    const ConstJsonArray names = json::getArray(request, keys::directory::SupportedServices);
    if (!std::all_of(names.begin(), names.end(), [](const JsonValue& name) { return name.IsString(); })) {
        const std::string reason = "JSON array \"Services.Supported\" contains a non string entry";
        BV_LOG_WARNING("SDR connected: " << reason);
        return ReturnMessage::failed(reason);
    }
    if (names.Empty()) {
        BV_LOG_WARNING("SDR Connected: No supported services provided");
        return ReturnMessage::failed("No supported services provided");
    }
    return std::nullopt;
}

ReturnMessage refuseWithError(const std::string& reason)
{
    BV_LOG_ERROR(reason);
    return ReturnMessage::failed(reason);
}

} // namespace

ReturnMessage Application::handleSiteDirectoryServiceConnected(const JsonDocument& request)
{
    if (const Refusal refusal = checkRegistration(request))
        return *refusal;

    SiteDirectoryService site(json::getString(request, keys::service::Url));
    site.setSupportedServices(json::getStringList(request, keys::directory::SupportedServices));

    const std::scoped_lock lock(m_registryMutex);
    if (std::ranges::find(m_sites, site.getServiceURL(), &ServiceBase::getServiceURL) != m_sites.end()) {
        const std::string reason = "A SiteDirectoryService under the given URL is already registered";
        BV_LOG_ERROR("SDR connected: " << reason);
        return ReturnMessage::failed(reason);
    }
    site.setServiceID(takeFreeID());
    if (!site.updateSystemUsageValues(request))
        return ReturnMessage::failed(InvalidLoadText);

    JsonDocument reply;
    reply.add(keys::service::ID, site.getServiceID());
    addLogFlags(reply, keys::hub::LogFlags);
    m_sites.push_back(std::move(site));
    return {ReturnMessage::Ok, reply};
}

ReturnMessage Application::handleUpdateSystemLoad(const JsonDocument& request)
{
    if (const Refusal refusal = checkMember(request, keys::service::ID, &JsonValue::IsUint))
        return *refusal;

    const auto id = static_cast<ServiceID>(json::getUInt(request, keys::service::ID));
    const std::scoped_lock lock(m_registryMutex);
    const auto site = std::ranges::find(m_sites, id, &ServiceBase::getServiceID);
    if (site == m_sites.end())
        return ReturnMessage::failed("Unknown Site Directory Service ID");
    return site->updateSystemUsageValues(request) ? ReturnMessage::ok() : ReturnMessage::failed(InvalidLoadText);
}

ReturnMessage Application::handleStartService(const JsonDocument& request)
{
    return queueStarts({json::get<ServiceInitData>(request, keys::lifecycle::IniData)});
}

ReturnMessage Application::handleStartServices(const JsonDocument& request)
{
    const auto common = json::get<ServiceInitData>(request, keys::lifecycle::IniData);
    std::list<ServiceInitData> starts;
    for (const ConstJsonObject& entry : json::getObjectList(request, keys::session::Services)) {
        ServiceInitData& start = starts.emplace_back(common);
        start.setServiceID(static_cast<ServiceID>(json::getUInt(entry, keys::service::ID)));
        start.setServiceName(json::getString(entry, keys::service::Name));
        start.setServiceType(json::getString(entry, keys::service::Type));
    }

    if (starts.empty()) {
        BV_LOG_WARNING("No services requested to start");
        return ReturnMessage::failed("No services requested to start");
    }
    return queueStarts(std::move(starts));
}

ReturnMessage Application::handleStartSocketForwarder(const JsonDocument& request)
{
    const auto initData = json::get<ServiceInitData>(request, keys::lifecycle::IniData);

    const std::scoped_lock lock(m_registryMutex);
    SiteDirectoryService* const site = leastLoadedDirectoryService(initData);
    if (!site)
        return refuseWithError("No SDR available to start relay service");
    const auto relay = site->requestToRunSocketForwarder(initData);
    if (!relay)
        return refuseWithError("Failed to start relay service");

    BV_LOG_INFO("Relay service started at \"" << relay->serviceUrl << "\" with websocket at \"" << relay->websocketUrl
                                              << "\"");
    JsonDocument reply;
    reply.add(keys::service::Url, relay->serviceUrl).add(keys::relay::WebsocketUrl, relay->websocketUrl);
    return {ReturnMessage::Ok, reply};
}

void Application::handleServiceDisconnected(const JsonDocument& request)
{
    const std::string sessionID = json::getString(request, keys::session::ID);
    const auto serviceID = static_cast<ServiceID>(json::getUInt(request, keys::service::ID));
    const std::scoped_lock lock(m_registryMutex);
    for (SiteDirectoryService& site : m_sites)
        site.serviceClosed(sessionID, serviceID);
}

void Application::handleSessionShutdown(const JsonDocument& request)
{
    const std::string sessionID = json::getString(request, keys::session::ID);
    m_startupDispatcher.removeSessionRequests(sessionID);
    const std::scoped_lock lock(m_registryMutex);
    for (SiteDirectoryService& site : m_sites)
        site.sessionClosing(sessionID);
}

void Application::handleSessionShutdownCompleted(const JsonDocument& request)
{
    const std::string sessionID = json::getString(request, keys::session::ID);
    m_startupDispatcher.removeSessionRequests(sessionID);
    const std::scoped_lock lock(m_registryMutex);
    for (SiteDirectoryService& site : m_sites)
        site.sessionClosed(sessionID);
}

ReturnMessage Application::queueStarts(std::list<ServiceInitData> starts)
{
    for (const ServiceInitData& start : starts) {
        BV_LOG_DETAILED("Service start requested { \"ServiceID\": "
                        << start.getServiceID() << ", \"Name\": \"" << start.getServiceName() << "\", \"Type\": \""
                        << start.getServiceType() << "\", \"SessionID\": \"" << start.getSessionID()
                        << "\", \"SssUrl\": \"" << start.getSessionServiceURL() << "\" }");

        // Needs no lock: only handlers change the offers, and they run one at a time.
        const auto offers = [&](const SiteDirectoryService& site) {
            return site.supportsService(start.getServiceName());
        };
        if (std::ranges::none_of(m_sites, offers)) {
            const std::string service =
                "Service \"" + start.getServiceName() + "\" of type \"" + start.getServiceType() + "\"";
            BV_LOG_WARNING(service << " cannot be started.");
            return ReturnMessage::failed(service + " is not supported by any SDR");
        }
    }
    m_startupDispatcher.addRequest(std::move(starts));
    return ReturnMessage::ok();
}

bool Application::requestToRunService(const ServiceInitData& initData)
{
    const std::scoped_lock lock(m_registryMutex);
    SiteDirectoryService* const site = leastLoadedDirectoryService(initData);
    return site && site->requestToRunService(initData);
}

ServiceID Application::takeFreeID()
{
    if (m_sites.size() >= std::numeric_limits<ServiceID>::max())
        throw OutOfBoundsException("No free ID available");

    ServiceID id = ++m_lastID;
    while (id == 0 || std::ranges::find(m_sites, id, &ServiceBase::getServiceID) != m_sites.end())
        ++id;
    return id;
}

SiteDirectoryService* Application::leastLoadedDirectoryService(const ServiceInitData& initData)
{
    if (m_sites.empty())
        BV_LOG_ERROR("Failed to determine least loaded directory service: No SDR connected");

    SiteDirectoryService* best = nullptr;
    for (SiteDirectoryService& site : m_sites) {
        if (site.supportsService(initData.getServiceName()) && (!best || site.getLoad() < best->getLoad()))
            best = &site;
    }
    return best;
}

} // namespace bv::hubdirectory
