#include "BVCommunication/Debug/HSSDebugInfo.h"

#include "BVCore/Json/Json.h"

namespace bv::json {

template <>
struct FieldTable<HSSDebugInfo::SessionData> {
    using Record = HSSDebugInfo::SessionData;
    static constexpr std::tuple fields{Field{"SessionID", &Record::sessionId}, Field{"UserName", &Record::userName},
                                       Field{"Flags", &Record::flags}};
};

template <>
struct FieldTable<HSSDebugInfo::SSSData> {
    using Record = HSSDebugInfo::SSSData;
    static constexpr std::tuple fields{Field{"ID", &Record::id}, Field{"Url", &Record::url},
                                       Field{"ActiveSessions", &Record::activeSessions},
                                       Field{"InitializingSessions", &Record::initializingSessions}};
};

template <>
struct FieldTable<HSSDebugInfo::Placement> {
    using Record = HSSDebugInfo::Placement;
    static constexpr std::tuple fields{Field{"SessionID", &Record::first}, Field{"SssID", &Record::second}};
};

template <>
struct FieldTable<HSSDebugInfo> {
    using Record = HSSDebugInfo;
    static constexpr std::tuple fields{Field{"Url", &Record::m_url},
                                       Field{"DatabaseUrl", &Record::m_databaseUrl},
                                       Field{"AuthorizationUrl", &Record::m_authorizationUrl},
                                       Field{"HubDirectoryUrl", &Record::m_hubDirectoryUrl},
                                       Field{"ShelfUrl", &Record::m_shelfUrl},
                                       Field{"WorkerRunning", &Record::m_workerRunning},
                                       Field{"SessionToSssList", &Record::m_sessionToSssList},
                                       Field{"SssList", &Record::m_sssList}};
};

} // namespace bv::json

namespace bv {

void HSSDebugInfo::addToJsonObject(JsonValue& object, JsonAllocator& allocator) const
{
    json::writeFields({object, allocator}, *this);
}

void HSSDebugInfo::setFromJsonObject(const ConstJsonObject& object)
{
    json::readFields(object, *this);
}

} // namespace bv
