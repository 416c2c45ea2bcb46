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

void ServiceBase::addToJsonObject(JsonValue& object, JsonAllocator& allocator) const
{
    json::Writer(object, allocator)
        .add(serviceBaseIdKey, m_id)
        .add(serviceBaseNameKey, m_name)
        .add(serviceBaseTypeKey, m_type)
        .add(serviceBaseUrlKey, m_url)
        .add(siteIDKey, m_siteID)
        .add(sessionCountKey, m_sessionCount);
}

void ServiceBase::setFromJsonObject(const ConstJsonObject& object)
{
    json::Reader(object)
        .read(serviceBaseIdKey, m_id)
        .read(serviceBaseNameKey, m_name)
        .read(serviceBaseTypeKey, m_type)
        .read(serviceBaseUrlKey, m_url)
        .read(siteIDKey, m_siteID)
        .read(sessionCountKey, m_sessionCount);
}

} // namespace bv
