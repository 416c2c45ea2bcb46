#include "BVCore/Service/ServiceDebugInformation.h"

#include "BVCore/Json/Json.h"
#include "BVSystem/Machine/OperatingSystem.h"

namespace bv {

namespace {

constexpr char idKey[] = "ID";
constexpr char nameKey[] = "Name";
constexpr char urlKey[] = "URL";
constexpr char websocketUrlKey[] = "WebsocketURL";
constexpr char processIDKey[] = "ProcessID";

} // namespace

ServiceDebugInformation::ServiceDebugInformation(const ServiceBase& service)
    : m_id(service.getServiceID()), m_name(service.getServiceName()), m_url(service.getServiceURL())
{
    setCurrentProcessID();
}

void ServiceDebugInformation::setCurrentProcessID()
{
    m_processID = OperatingSystem::getCurrentProcessID();
}

std::string ServiceDebugInformation::getAdditionalInformationJson() const
{
    return m_websocketUrl.empty() ? std::string() : JsonDocument().add(websocketUrlKey, m_websocketUrl).toJson();
}

void ServiceDebugInformation::addToJsonObject(JsonValue& object, JsonAllocator& allocator) const
{
    json::Writer(object, allocator)
        .add(idKey, m_id)
        .add(nameKey, m_name)
        .add(urlKey, m_url)
        .add(websocketUrlKey, m_websocketUrl)
        .add(processIDKey, m_processID);
}

void ServiceDebugInformation::setFromJsonObject(const ConstJsonObject& object)
{
    json::Reader(object)
        .read(idKey, m_id)
        .read(nameKey, m_name)
        .read(urlKey, m_url)
        .read(websocketUrlKey, m_websocketUrl)
        .read(processIDKey, m_processID);
}

} // namespace bv
