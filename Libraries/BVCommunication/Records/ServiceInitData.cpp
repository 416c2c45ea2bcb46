#include "BVCommunication/Records/ServiceInitData.h"

#include "BVCore/Json/Json.h"
#include "BVCore/Logging/LogMessage.h"

namespace bv::json {

template <>
struct FieldTable<ServiceInitData> {
    using Record = ServiceInitData;
    static constexpr std::tuple fields{Field{"LoggerUrl", &Record::m_loggerUrl},
                                       Field{"Name", &Record::m_serviceName},
                                       Field{"Type", &Record::m_serviceType},
                                       Field{"ServiceID", &Record::m_serviceId},
                                       Field{"SessionServiceURL", &Record::m_sessionServiceUrl},
                                       Field{"SessionID", &Record::m_sessionId},
                                       Field{"SessionType", &Record::m_sessionType},
                                       Field{"AuthUrl", &Record::m_authorizationUrl},
                                       Field{"SFSUrl", &Record::m_shelfUrl},
                                       Field{"DatabaseUrl", &Record::m_databaseUrl},
                                       Field{"Username", &Record::m_username},
                                       Field{"DatabaseUsername", &Record::m_databaseUsername},
                                       Field{"DatabasePassword", &Record::m_databasePassword},
                                       Field{"UserCollection", &Record::m_userCollection}};
};

} // namespace bv::json

namespace bv {
namespace {

constexpr char LogFlagsKey[] = "LogFlags";
constexpr char SessionSecretKey[] = "SessionSecret";

} // namespace

void ServiceInitData::addToJsonObject(JsonValue& object, JsonAllocator& allocator) const
{
    JsonArray logFlags;
    addLogFlagsToJsonArray(m_logFlags, logFlags, allocator);
    json::addMember(object, LogFlagsKey, std::move(logFlags), allocator);
    json::writeFields({object, allocator}, *this);
    if (!m_sessionSecret.empty())
        json::Writer(object, allocator).add(SessionSecretKey, m_sessionSecret);
}

void ServiceInitData::setFromJsonObject(const ConstJsonObject& object)
{
    m_logFlags = logFlagsFromJsonArray(json::getArray(object, LogFlagsKey));
    json::readFields(object, *this);
    m_sessionSecret = json::exists(object, SessionSecretKey) ? json::getString(object, SessionSecretKey) : "";
}

} // namespace bv
