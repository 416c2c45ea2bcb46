#include "SiteDirectoryService/Processes/ServiceLogText.h"

namespace bv::sitedirectory {
namespace {

std::string textMember(const std::string& name, const std::string& value)
{
    return ", \"" + name + "\": \"" + value + '"';
}

} // namespace

std::string serviceLogText(const ServiceInitData& initData)
{
    return "\"ServiceID\": " + std::to_string(initData.getServiceID()) +
           textMember("ServiceName", initData.getServiceName()) + textMember("ServiceType", initData.getServiceType()) +
           textMember("SessionID", initData.getSessionID());
}

std::string serviceLogText(const Service& service)
{
    return serviceLogText(service.initData) + textMember("ServiceUrl", service.getUrl()) +
           (service.getWebsocketUrl().empty() ? "" : textMember("WebsocketUrl", service.getWebsocketUrl()));
}

std::string resultLogText(const RunResult& result, const Service& service, std::string_view kind)
{
    const std::string prefix(kind);
    return "{ \"" + prefix + "Code\": " + std::to_string(result.getErrorCode()) +
           textMember(prefix + "Message", result.getErrorMessage()) + ", " + serviceLogText(service) + " }";
}

std::string progressLogText(const Service& service)
{
    const ServiceInitData& initData = service.initData;
    return "{ \"ID\": " + std::to_string(initData.getServiceID()) + textMember("Name", initData.getServiceName()) +
           textMember("Type", initData.getServiceType()) + textMember("Url", service.getUrl()) +
           textMember("SessionID", initData.getSessionID()) + " }";
}

} // namespace bv::sitedirectory
