#include "BVCommunication/Debug/SSSDebugInfo.h"

#include "BVCore/Json/Json.h"

namespace bv::json {

template <>
struct FieldTable<SSSDebugInfo::ServiceInfo> {
    using Record = SSSDebugInfo::ServiceInfo;
    static constexpr std::tuple fields{Field{"ID", &Record::id},
                                       Field{"Name", &Record::name},
                                       Field{"Type", &Record::type},
                                       Field{"URL", &Record::url},
                                       Field{"WebsocketUrl", &Record::websocketUrl},
                                       Field{"ConnectedType", &Record::connectedType},
                                       Field{"IsDebug", &Record::isDebug},
                                       Field{"IsRequested", &Record::isRequested},
                                       Field{"IsAlive", &Record::isAlive},
                                       Field{"IsRunning", &Record::isRunning},
                                       Field{"IsShuttingDown", &Record::isShuttingDown},
                                       Field{"IsHidden", &Record::isHidden}};
};

template <>
struct FieldTable<SSSDebugInfo::SessionInfo> {
    using Record = SSSDebugInfo::SessionInfo;
    static constexpr std::tuple fields{Field{"SessionID", &Record::sessionId},
                                       Field{"SessionType", &Record::sessionType},
                                       Field{"UserName", &Record::userName},
                                       Field{"ProjectName", &Record::projectName},
                                       Field{"CollectionName", &Record::collectionName},
                                       Field{"UserCollection", &Record::userCollection},
                                       Field{"UserCredName", &Record::userCredName},
                                       WithheldField<Record>{{"UserCredPassword", &Record::userCredPassword}},
                                       Field{"DataBaseCredName", &Record::dataBaseCredName},
                                       WithheldField<Record>{{"DataBaseCredPassword", &Record::dataBaseCredPassword}},
                                       Field{"IsHealthCheckRunning", &Record::isHealthCheckRunning},
                                       Field{"IsShuttingDown", &Record::isShuttingDown},
                                       Field{"Services", &Record::services}};
};

template <>
struct FieldTable<SSSDebugInfo::MandatoryServices> {
    using Record = SSSDebugInfo::MandatoryServices;
    static constexpr std::tuple fields{Field{"SessionType", &Record::first}, Field{"Services", &Record::second}};
};

template <>
struct FieldTable<SSSDebugInfo::QueuedShutdown> {
    using Record = SSSDebugInfo::QueuedShutdown;
    static constexpr std::tuple fields{Field{"Session", &Record::first}, Field{"IsEmergency", &Record::second}};
};

template <>
struct FieldTable<SSSDebugInfo> {
    using Record = SSSDebugInfo;
    static constexpr std::tuple fields{Field{"IsWorkerRunning", &Record::m_workerRunning},
                                       Field{"Url", &Record::m_url},
                                       Field{"ID", &Record::m_id},
                                       Field{"HSSUrl", &Record::m_hssUrl},
                                       Field{"HSSConnected", &Record::m_hssConnected},
                                       Field{"HDSUrl", &Record::m_hdsUrl},
                                       Field{"HDSConnected", &Record::m_hdsConnected},
                                       Field{"AuthUrl", &Record::m_authUrl},
                                       Field{"DBUrl", &Record::m_databaseUrl},
                                       Field{"SFSUrl", &Record::m_shelfUrl},
                                       Field{"DebugServices", &Record::m_debugServices},
                                       Field{"MandatoryServices", &Record::m_mandatoryServices},
                                       Field{"ShutdownQueue", &Record::m_shutdownQueue},
                                       Field{"ShutdownCompletedQueue", &Record::m_shutdownCompletedQueue},
                                       Field{"BlockedPorts", &Record::m_blockedPorts},
                                       Field{"Sessions", &Record::m_sessions}};
};

} // namespace bv::json

namespace bv {

void SSSDebugInfo::addToJsonObject(JsonValue& object, JsonAllocator& allocator) const
{
    json::writeFields({object, allocator}, *this);
}

void SSSDebugInfo::setFromJsonObject(const ConstJsonObject& object)
{
    json::readFields(object, *this);
}

} // namespace bv
