#include "BVCore/Service/ServiceDebugInformation.h"

#include "BVCore/Json/Json.h"
#include "BVSystem/Machine/OperatingSystem.h"

namespace bv {

namespace {

constexpr char serviceDebugInformationIdKey[] = "ID";
constexpr char serviceDebugInformationNameKey[] = "Name";
constexpr char serviceDebugInformationUrlKey[] = "URL";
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
        .add(serviceDebugInformationIdKey, m_id)
        .add(serviceDebugInformationNameKey, m_name)
        .add(serviceDebugInformationUrlKey, m_url)
        .add(websocketUrlKey, m_websocketUrl)
        .add(processIDKey, m_processID);
}

void ServiceDebugInformation::setFromJsonObject(const ConstJsonObject& object)
{
    json::Reader(object)
        .read(serviceDebugInformationIdKey, m_id)
        .read(serviceDebugInformationNameKey, m_name)
        .read(serviceDebugInformationUrlKey, m_url)
        .read(websocketUrlKey, m_websocketUrl)
        .read(processIDKey, m_processID);
}

} // namespace bv
