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

template <>
struct json::FieldTable<ServiceDebugInformation> {
    static constexpr std::tuple fields{Field{serviceDebugInformationIdKey, &ServiceDebugInformation::m_id},
                                       Field{serviceDebugInformationNameKey, &ServiceDebugInformation::m_name},
                                       Field{serviceDebugInformationUrlKey, &ServiceDebugInformation::m_url},
                                       Field{websocketUrlKey, &ServiceDebugInformation::m_websocketUrl},
                                       Field{processIDKey, &ServiceDebugInformation::m_processID}};
};

void ServiceDebugInformation::addToJsonObject(JsonValue& object, JsonAllocator& allocator) const
{
    json::writeFields({object, allocator}, *this);
}

void ServiceDebugInformation::setFromJsonObject(const ConstJsonObject& object)
{
    json::readFields(object, *this);
}

} // namespace bv
