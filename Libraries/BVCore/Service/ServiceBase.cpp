#include "BVCore/Service/ServiceBase.h"

#include "BVCore/Json/Json.h"

namespace bv {

namespace {

constexpr char serviceBaseIdKey[] = "ID";
constexpr char serviceBaseNameKey[] = "Name";
constexpr char serviceBaseTypeKey[] = "Type";
constexpr char serviceBaseUrlKey[] = "URL";
constexpr char siteIDKey[] = "SiteID";
constexpr char sessionCountKey[] = "SessionCount";

} // namespace

ServiceBase::ServiceBase(std::string name, std::string type, std::string url, ServiceID id, std::string siteID)
    : m_id(id), m_url(std::move(url)), m_name(std::move(name)), m_type(std::move(type)), m_siteID(std::move(siteID))
{}

bool ServiceBase::operator==(const ServiceBase& other) const
{
    return m_id == other.m_id && m_type == other.m_type && m_name == other.m_name && m_url == other.m_url &&
           m_siteID == other.m_siteID;
}

template <>
struct json::FieldTable<ServiceBase> {
    static constexpr std::tuple fields{
        Field{serviceBaseIdKey, &ServiceBase::m_id},     Field{serviceBaseNameKey, &ServiceBase::m_name},
        Field{serviceBaseTypeKey, &ServiceBase::m_type}, Field{serviceBaseUrlKey, &ServiceBase::m_url},
        Field{siteIDKey, &ServiceBase::m_siteID},        Field{sessionCountKey, &ServiceBase::m_sessionCount}};
};

void ServiceBase::addToJsonObject(JsonValue& object, JsonAllocator& allocator) const
{
    json::writeFields({object, allocator}, *this);
}

void ServiceBase::setFromJsonObject(const ConstJsonObject& object)
{
    json::readFields(object, *this);
}

} // namespace bv
