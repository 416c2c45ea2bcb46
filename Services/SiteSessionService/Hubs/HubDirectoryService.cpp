#include "SiteSessionService/Hubs/HubDirectoryService.h"

#include "BVCommunication/Actions/Common.h"
#include "BVCommunication/Actions/Directory.h"
#include "BVCommunication/Actions/Lifecycle.h"
#include "BVCommunication/Actions/Relay.h"
#include "BVCommunication/Actions/Service.h"
#include "BVCommunication/Actions/Session.h"
#include "BVCore/Json/Json.h"
#include "BVCore/Logging/Log.h"
#include "BVCore/Service/ReturnMessage.h"
#include "BVSystem/Exceptions/Exception.h"

namespace bv::siteSession {
namespace {

/// In seconds. It covers several attempts to start a relay on a busy machine.
constexpr int StartTimeout = 180;

constexpr char ServicesNotStarted[] = "Failed to start services. Reason: ";

} // namespace

void HubDirectoryService::requestToStartServices(const ServiceInitData& common, const std::list<ServiceBase>& services)
{
    JsonDocument request = makeRequest(actions::directory::StartServices);
    request.add(keys::lifecycle::IniData, common);
    request.getWriter().addObjects(keys::session::Services, services,
                                   [](json::Writer& entry, const ServiceBase& service) {
                                       entry.add(keys::service::Name, service.getServiceName())
                                           .add(keys::service::Type, service.getServiceType())
                                           .add(keys::service::ID, service.getServiceID());
                                   });
    requestStart(request, ServicesNotStarted);
}

bool HubDirectoryService::startSocketForwarder(const ServiceInitData& data, std::string& relayUrl,
                                               std::string& websocketUrl)
{
    JsonDocument request = makeRequest(actions::directory::StartRelay);
    request.add(keys::lifecycle::IniData, data);

    JsonDocument addresses;
    try {
        addresses.parse(requestStart(request, "Failed to start relay service. Reason: "));
    } catch (const GeneralException&) {
        return false;
    }
    relayUrl = json::getString(addresses, keys::service::Url);
    websocketUrl = json::getString(addresses, keys::relay::WebsocketUrl);
    return true;
}

void HubDirectoryService::notifySessionShuttingDown(const std::string& sessionID, const std::string& ownUrl)
{
    notify(makeRequest(actions::session::Shutdown)
               .add(keys::session::ID, sessionID)
               .add(keys::session::SessionServiceUrl, ownUrl),
           "session shutdown");
}

void HubDirectoryService::notifyServiceDisconnected(const std::string& sessionID, ServiceID serviceID)
{
    notify(makeRequest(actions::lifecycle::ServiceDisconnected)
               .add(keys::session::ID, sessionID)
               .add(keys::service::ID, serviceID),
           "service disconnect");
}

bool HubDirectoryService::healthCheck(const std::string& url, bool wasConnected)
{
    if (!wasConnected)
        BV_LOG_DETAILED("Checking for connection to new HDS at \"" + url + '"');
    const std::optional<std::string> reply = sendPing(url);
    if (reply && *reply != actions::Ping)
        BV_LOG_ERROR("Invalid ping response received from HDS: \"" + *reply + "\".");
    else if (reply && !wasConnected)
        BV_LOG_DETAILED("Successfully checked connection to HDS");
    return reply == actions::Ping;
}

std::string HubDirectoryService::requestStart(const JsonDocument& request, const std::string& refusalText)
{
    const auto fail = [](const std::string& text) {
        BV_LOG_ERROR(text);
        return GeneralException(text);
    };

    if (!waitForConnection())
        throw fail(ServicesNotStarted + std::string("Failed to establish connection to HDS"));
    const std::optional<std::string> text = send(request, StartTimeout);
    if (!text)
        throw fail(ServicesNotStarted + std::string("Failed to send http request to HDS"));
    const ReturnMessage reply = ReturnMessage::fromJson(*text);
    if (!reply.isOk())
        throw fail(refusalText + reply.getWhat());
    return reply.getWhat();
}

void HubDirectoryService::notify(const JsonDocument& notice, const std::string& subject)
{
    if (!waitForConnection())
        BV_LOG_ERROR("No connection to HDS. Trying to notify it about " + subject + " all the same");
    const std::optional<std::string> text = send(notice);
    const ReturnMessage reply =
        text ? ReturnMessage::fromJson(*text) : ReturnMessage::failed("Failed to send http request to HDS");
    if (!reply.isOk())
        BV_LOG_ERROR("Failed to notify HDS about " + subject + ": " + reply.getWhat());
}

} // namespace bv::siteSession
