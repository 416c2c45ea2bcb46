#include "BVCommunication/Debug/SDRDebugInfo.h"

#include "BVCore/Json/Json.h"

namespace bv::json {

template <>
struct FieldTable<SDRDebugInfo::SupportedServiceInfo> {
    using Record = SDRDebugInfo::SupportedServiceInfo;
    static constexpr std::tuple fields{Field{"Name", &Record::name}, Field{"Type", &Record::type},
                                       Field{"MaxCrashRestarts", &Record::maxCrashRestarts},
                                       Field{"MaxStartupRestarts", &Record::maxStartupRestarts}};
};

template <>
struct FieldTable<SDRDebugInfo::ConfigInfo> {
    using Record = SDRDebugInfo::ConfigInfo;
    static constexpr std::tuple fields{Field{"ConfigImported", &Record::configImported},
                                       Field{"LauncherPath", &Record::launcherPath},
                                       Field{"ServicesLibraryPath", &Record::servicesLibraryPath},
                                       Field{"ServiceStartWorkerCount", &Record::serviceStartWorkerCount},
                                       Field{"InitializeWorkerCount", &Record::initializeWorkerCount},
                                       Field{"DefaultMaxCrashRestarts", &Record::defaultMaxCrashRestarts},
                                       Field{"DefaultMaxStartupRestarts", &Record::defaultMaxStartupRestarts},
                                       Field{"SupportedServices", &Record::supportedServices}};
};

template <>
struct FieldTable<SDRDebugInfo::ServiceInfo> {
    using Record = SDRDebugInfo::ServiceInfo;
    static constexpr std::tuple fields{Field{"ID", &Record::id},
                                       Field{"Name", &Record::name},
                                       Field{"Type", &Record::type},
                                       Field{"SessionID", &Record::sessionId},
                                       Field{"SSSURL", &Record::sssUrl},
                                       Field{"URL", &Record::url},
                                       Field{"WebSocketURL", &Record::websocketUrl},
                                       Field{"StartCounter", &Record::startCounter},
                                       Field{"IniAttempt", &Record::iniAttempt},
                                       Field{"MaxCrashRestarts", &Record::maxCrashRestarts},
                                       Field{"MaxStartupRestarts", &Record::maxStartupRestarts},
                                       Field{"IsShuttingDown", &Record::isShuttingDown}};
};

template <>
struct FieldTable<SDRDebugInfo::SessionInfo> {
    using Record = SDRDebugInfo::SessionInfo;
    static constexpr std::tuple fields{Field{"SessionID", &Record::sessionId}, Field{"SSSURL", &Record::sssUrl}};
};

template <>
struct FieldTable<SDRDebugInfo::AliveSession> {
    using Record = SDRDebugInfo::AliveSession;
    static constexpr std::tuple fields{Field{"SessionInfo", &Record::first}, Field{"Services", &Record::second}};
};

template <>
struct FieldTable<SDRDebugInfo> {
    using Record = SDRDebugInfo;
    static constexpr std::tuple fields{Field{"URL", &Record::m_url},
                                       Field{"ID", &Record::m_id},
                                       Field{"HDSURL", &Record::m_hdsUrl},
                                       Field{"HDSConnected", &Record::m_hdsConnected},
                                       Field{"ServicesIPAddress", &Record::m_servicesIpAddress},
                                       Field{"LastError", &Record::m_lastError},
                                       Field{"Config", &Record::m_config},
                                       Field{"UsedPorts", &Record::m_usedPorts},
                                       Field{"WorkerRunning", &Record::m_workerRunning},
                                       Field{"ServiceCheckAliveFrequency", &Record::m_serviceCheckAliveFrequency},
                                       Field{"AliveSessions", &Record::m_aliveSessions},
                                       Field{"RequestedServices", &Record::m_requestedServices},
                                       Field{"InitializingServices", &Record::m_initializingServices},
                                       Field{"FailedServices", &Record::m_failedServices},
                                       Field{"NewStoppingServices", &Record::m_newStoppingServices},
                                       Field{"StoppingServices", &Record::m_stoppingServices}};
};

} // namespace bv::json

namespace bv {

void SDRDebugInfo::addToJsonObject(JsonValue& object, JsonAllocator& allocator) const
{
    json::writeFields({object, allocator}, *this);
}

void SDRDebugInfo::setFromJsonObject(const ConstJsonObject& object)
{
    json::readFields(object, *this);
}

} // namespace bv
