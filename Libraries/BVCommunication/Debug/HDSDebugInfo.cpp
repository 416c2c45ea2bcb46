#include "BVCommunication/Debug/HDSDebugInfo.h"

#include "BVCommunication/Records/ServiceInitData.h"
#include "BVCore/Json/Json.h"

namespace bv::json {

template <>
struct FieldTable<HDSDebugInfo::ServiceInfo> {
    using Record = HDSDebugInfo::ServiceInfo;
    static constexpr std::tuple fields{Field{"Name", &Record::name}, Field{"Type", &Record::type},
                                       Field{"ID", &Record::id}, Field{"SessionID", &Record::sessionId},
                                       Field{"SSSUrl", &Record::sssUrl}};
};

template <>
struct FieldTable<HDSDebugInfo::SDRInfo> {
    using Record = HDSDebugInfo::SDRInfo;
    static constexpr std::tuple fields{Field{"Url", &Record::url}, Field{"ServiceID", &Record::serviceId},
                                       Field{"SupportedServices", &Record::supportedServices},
                                       Field{"Services", &Record::services}};
};

template <>
struct FieldTable<HDSDebugInfo> {
    using Record = HDSDebugInfo;
    static constexpr std::tuple fields{Field{"Url", &Record::m_url},
                                       Field{"HSSUrl", &Record::m_hssUrl},
                                       Field{"StartupWorkerRunning", &Record::m_startupWorkerRunning},
                                       Field{"StartupWorkerStopping", &Record::m_startupWorkerStopping},
                                       Field{"RequestedServices", &Record::m_requestedServices},
                                       Field{"SDRList", &Record::m_siteDirectoryServices}};
};

} // namespace bv::json

namespace bv {

void HDSDebugInfo::addToJsonObject(JsonValue& object, JsonAllocator& allocator) const
{
    json::writeFields({object, allocator}, *this);
}

void HDSDebugInfo::setFromJsonObject(const ConstJsonObject& object)
{
    json::readFields(object, *this);
}

HDSDebugInfo::ServiceInfo HDSDebugInfo::infoFromInitData(const ServiceInitData& data)
{
    return {data.getServiceName(), data.getServiceType(), data.getServiceID(), data.getSessionID(),
            data.getSessionServiceURL()};
}

} // namespace bv
