#include "HubDirectoryService/SiteDirectoryService.h"

#include "BVCommunication/Actions/Directory.h"
#include "BVCommunication/Actions/Lifecycle.h"
#include "BVCommunication/Actions/Relay.h"
#include "BVCommunication/Actions/Service.h"
#include "BVCommunication/Actions/Session.h"
#include "BVCommunication/Hosting/Housekeeping.h"
#include "BVCore/Json/Json.h"
#include "BVCore/Logging/Log.h"
#include "BVCore/Service/ReturnMessage.h"

#include <algorithm>

namespace bv::hubdirectory {
namespace {

/// In seconds. A site may need several attempts to start a relay.
constexpr int StartTimeout = 120;

JsonDocument makeSessionRequest(std::string_view action, const std::string& sessionID)
{
    JsonDocument request = makeRequest(action);
    request.add(keys::session::ID, sessionID);
    return request;
}

std::optional<SiteDirectoryService::RelayAddresses> readRelayAddresses(const ReturnMessage& reply)
{
    const auto refuse = [](const std::string& reason) {
        BV_LOG_ERROR(reason);
        return std::nullopt;
    };

    if (!reply.isOk())
        return refuse("Unexpected response: \"" + reply.getWhat() + "\"");
    JsonDocument content;
    if (!content.fromJson(reply.getWhat()))
        return refuse("Failed to parse response document");

    const std::string members[] = {keys::service::Url, keys::relay::WebsocketUrl};
    for (const std::string& key : members) {
        if (!json::exists(content, key))
            return refuse("Response document does not contain required member: " + key);
    }
    for (const std::string& key : members) {
        if (!json::isString(content, key))
            return refuse("Response document member is not a string: " + key);
    }
    return {{json::getString(content, keys::service::Url), json::getString(content, keys::relay::WebsocketUrl)}};
}

} // namespace

SiteDirectoryService::SiteDirectoryService(const std::string& url)
    : ServiceBase(serviceNames::SiteDirectory, serviceNames::SiteDirectory, url)
{}

bool SiteDirectoryService::supportsService(const std::string& name) const
{
    return std::ranges::find(m_supportedServices, name) != m_supportedServices.end();
}

bool SiteDirectoryService::requestToRunService(const ServiceInitData& initData)
{
    const std::optional<std::string> reply = requestStart(actions::directory::StartService, initData);
    if (!reply || !ReturnMessage::fromJson(*reply).isOk())
        return false;
    m_services.push_back(initData);
    return true;
}

std::optional<SiteDirectoryService::RelayAddresses>
SiteDirectoryService::requestToRunSocketForwarder(const ServiceInitData& initData)
{
    const std::optional<std::string> reply = requestStart(actions::directory::StartRelay, initData);
    std::optional<RelayAddresses> addresses =
        reply ? readRelayAddresses(ReturnMessage::fromJson(*reply)) : std::nullopt;
    if (addresses)
        m_services.push_back(initData);
    return addresses;
}

void SiteDirectoryService::serviceClosed(const std::string& sessionID, ServiceID serviceID)
{
    const size_t count = m_services.remove_if([&](const ServiceInitData& service) {
        return service.getSessionID() == sessionID && service.getServiceID() == serviceID;
    });
    JsonDocument request = makeSessionRequest(actions::lifecycle::ServiceDisconnected, sessionID);
    notify(request.add(keys::service::ID, serviceID), count, "service closed");
}

void SiteDirectoryService::sessionClosing(const std::string& sessionID)
{
    const auto count = std::ranges::count(m_services, sessionID, &ServiceInitData::getSessionID);
    notify(makeSessionRequest(actions::session::Shutdown, sessionID), static_cast<size_t>(count), "session closing");
}

void SiteDirectoryService::sessionClosed(const std::string& sessionID)
{
    if (m_services.remove_if([&](const ServiceInitData& service) { return service.getSessionID() == sessionID; }))
        notify(makeSessionRequest(actions::session::ShutdownCompleted, sessionID), 1, "session closed");
}

void SiteDirectoryService::getDebugInformation(HDSDebugInfo::SDRInfo& information) const
{
    information.serviceId = getServiceID();
    information.url = getServiceURL();
    information.supportedServices = m_supportedServices;
    for (const ServiceInitData& service : m_services)
        information.services.push_back(HDSDebugInfo::infoFromInitData(service));
}

void SiteDirectoryService::addToJsonObject(JsonValue& object, JsonAllocator& allocator) const
{
    json::Writer(object, allocator).add("SupportedServices", m_supportedServices).add("Services", m_services);
}

std::optional<std::string> SiteDirectoryService::requestStart(std::string_view action,
                                                              const ServiceInitData& initData) const
{
    JsonDocument request = makeRequest(action);
    request.add(keys::lifecycle::IniData, initData);
    std::optional<std::string> reply = executeUnlogged(getServiceURL(), request, StartTimeout);
    if (!reply)
        BV_LOG_ERROR("Failed to send request to SDR at \"" << getServiceURL() << "\"");
    return reply;
}

void SiteDirectoryService::notify(const JsonDocument& request, size_t attempts, std::string_view subject) const
{
    for (size_t attempt = 0; attempt < attempts; ++attempt) {
        const std::optional<std::string> replyText = executeRequest(getServiceURL(), request);
        if (!replyText) {
            BV_LOG_ERROR("Failed to send " << subject << " notification to SDR at \"" << getServiceURL() << "\"");
            continue;
        }
        const ReturnMessage reply = ReturnMessage::fromJson(*replyText);
        if (reply.isOk())
            return;
        BV_LOG_ERROR("Invalid response when sending " << subject << " notification to SDR at \"" << getServiceURL()
                                                      << "\": " << reply.getWhat());
    }
}

} // namespace bv::hubdirectory
