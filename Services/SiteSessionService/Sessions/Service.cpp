#include "SiteSessionService/Sessions/Service.h"

#include "BVCommunication/Actions/Relay.h"
#include "BVCommunication/Actions/Service.h"
#include "BVCore/Json/Json.h"

namespace bv::siteSession {

std::string Service::basicLogText(const ServiceBase& service, const std::string& sessionID)
{
    std::string text = "\"ServiceID\": " + std::to_string(service.getServiceID()) + ", \"ServiceName\": \"" +
                       service.getServiceName() + "\", \"ServiceType\": \"" + service.getServiceType() + '"';
    if (!service.getServiceURL().empty())
        text += ", \"ServiceUrl\": \"" + service.getServiceURL() + '"';
    return text + ", \"SessionID\": \"" + sessionID + '"';
}

std::string Service::getLogText(const std::string& sessionID) const
{
    return basicLogText(*this, sessionID) + (isRelay() ? ", \"WebsocketUrl\": \"" + m_websocketUrl + '"' : "");
}

void Service::fillDebugEntry(SSSDebugInfo::ServiceInfo& entry) const
{
    entry.id = getServiceID();
    entry.name = getServiceName();
    entry.type = getServiceType();
    entry.url = getServiceURL();
    entry.websocketUrl = m_websocketUrl;
    entry.isDebug = isDebug();
    entry.isRequested = isRequested();
    entry.isAlive = isAlive();
    entry.isRunning = isRunning();
    entry.isShuttingDown = isShuttingDown();
    entry.isHidden = isHidden();
}

void Service::addToJsonObject(JsonValue& object, JsonAllocator& allocator) const
{
    json::Writer writer(object, allocator);
    writer.add(keys::service::ID, getServiceID())
        .add(keys::service::Url, getServiceURL())
        .add(keys::service::Name, getServiceName())
        .add(keys::service::Type, getServiceType())
        .add("IsRunning", isRunning())
        .add("IsAlive", isAlive())
        .add("IsDebug", isDebug())
        .add("IsRequested", isRequested())
        .add("IsShuttingDown", isShuttingDown())
        .add("IsHidden", isHidden());
    if (isRelay())
        writer.add(keys::relay::WebsocketUrl, m_websocketUrl);
}

} // namespace bv::siteSession
