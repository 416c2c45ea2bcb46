#include "BVCommunication/Actions/Lifecycle.h"
#include "BVCommunication/Actions/Relay.h"
#include "BVCommunication/Actions/Service.h"
#include "BVCommunication/Actions/Session.h"
#include "BVCore/Json/Json.h"
#include "BVCore/Logging/Log.h"
#include "BVCore/Text/String.h"
#include "BVSystem/Exceptions/Exception.h"
#include "BVSystem/Files/FileSystem.h"
#include "BVSystem/Machine/OperatingSystem.h"
#include "SiteSessionService/Site/SessionService.h"

#include <algorithm>

namespace bv::siteSession {
namespace {

/// A request to add or remove a mandatory service.
struct MandatoryChange {
    explicit MandatoryChange(const JsonDocument& request)
        : sessionType(json::getString(request, keys::session::Type)),
          name(json::getString(request, keys::service::Name)), type(json::getString(request, keys::service::Type))
    {}

    bool concerns(const ServiceBase& service) const
    {
        return String::toLower(service.getServiceName()) == String::toLower(name) &&
               String::toLower(service.getServiceType()) == String::toLower(type);
    }

    std::string sessionType;
    std::string name;
    std::string type;
};

std::filesystem::path getDebugStartFile(const std::string& serviceName)
{
    const std::string root = OperatingSystem::getEnvironmentVariableString("BRAVINE_DEV_ROOT");
    if (root.empty())
        throw InvalidArgumentException("Please specify the environment variable \"BRAVINE_DEV_ROOT\"");
    if (!FileSystem::isPlainName(serviceName))
        throw InvalidArgumentException("The service name \"" + serviceName + "\" cannot be the name of a file");
    return root + "/Deployment/" + String::toLower(serviceName) + ".cfg";
}

} // namespace

std::string SessionService::handleGetMandatoryServices()
{
    const auto writeService = [](json::Writer& writer, const ServiceBase& service) {
        writer.add(keys::service::Name, service.getServiceName()).add(keys::service::Type, service.getServiceType());
    };

    const std::lock_guard lock(m_mutex);
    std::vector<JsonDocument> table;
    for (const auto& [sessionType, services] : m_mandatoryServices)
        table.emplace_back()
            .getWriter()
            .add(keys::session::Type, sessionType)
            .addObjects(keys::session::Services, services, writeService);
    return JsonDocument::of(table).toJson();
}

ReturnMessage SessionService::handleAddMandatoryService(JsonDocument& request)
{
    const MandatoryChange change(request);
    const std::lock_guard lock(m_mutex);
    std::list<ServiceBase>& services = m_mandatoryServices[change.sessionType];
    if (std::ranges::any_of(services, std::bind_front(&MandatoryChange::concerns, change)))
        return ReturnMessage::failed("The service \"" + change.name +
                                     "\" is already in the mandatory services list for the session type \"" +
                                     change.sessionType + '"');

    services.emplace_back(change.name, change.type);
    BV_LOG_DETAILED("Mandatory service for project type \"" + change.sessionType + "\": Added service \"" +
                    change.name + '"');
    return ReturnMessage::ok();
}

ReturnMessage SessionService::handleRemoveMandatoryService(JsonDocument& request)
{
    const MandatoryChange change(request);
    const std::lock_guard lock(m_mutex);
    const auto entry = m_mandatoryServices.find(change.sessionType);
    if (entry == m_mandatoryServices.end())
        return ReturnMessage::failed("Mandatory services for session type \"" + change.sessionType + "\" not found");

    const std::string subject = "{ \"SessionType\": \"" + change.sessionType + "\", \"ServiceName\": \"" + change.name +
                                "\", \"ServiceType\": \"" + change.type + "\" }";
    if (entry->second.remove_if(std::bind_front(&MandatoryChange::concerns, change)) == 0)
        return ReturnMessage::failed("Service is not contained in mandatory services list " + subject);
    BV_LOG_DETAILED("Mandatory service removed " + subject);
    return ReturnMessage::ok();
}

ReturnMessage SessionService::handleEnableServiceDebug(JsonDocument& request)
{
    const std::string name = json::getString(request, keys::service::Name);
    const auto listsService = [&](const auto& entry) {
        return std::ranges::count(entry.second, name, &ServiceBase::getServiceName) > 0;
    };

    const std::lock_guard lock(m_mutex);
    if (std::ranges::none_of(m_mandatoryServices, listsService))
        return ReturnMessage::failed("The specified service is not contained in the mandatory services list");
    m_debugServices.insert(name);
    BV_LOG_DETAILED("Enabled the debug mode for the service \"" + name + '"');
    return ReturnMessage::ok();
}

ReturnMessage SessionService::handleDisableServiceDebug(JsonDocument& request)
{
    const std::string name = json::getString(request, keys::service::Name);
    const std::lock_guard lock(m_mutex);
    if (m_debugServices.erase(name) == 0)
        return ReturnMessage::failed("The specified service was not in debug mode");
    BV_LOG_DETAILED("Disabled the debug mode for the service \"" + name + '"');
    return ReturnMessage::ok();
}

/// A failure ends the creation of the session, which then gives back what was taken here.
Service& SessionService::runServiceInDebug(const ServiceBase& description, Session& session)
{
    BV_LOG_DETAILED("Starting service in debug mode { " + Service::basicLogText(description, session.getSessionID()) +
                    " }");
    const std::filesystem::path file = getDebugStartFile(description.getServiceName());

    Service& service = session.addRequestedService(description);
    service.setDebug(true);
    service.setServiceURL(takeDebugUrl(service));

    JsonDocument parameters;
    parameters.add(keys::service::Url, service.getServiceURL())
        .add(keys::lifecycle::IniData, createServiceInitData(session, service.getServiceID()));
    if (service.getServiceType() == serviceNames::Relay) {
        service.setWebsocketUrl(takeDebugUrl(service));
        parameters.add(keys::relay::WebsocketUrl, service.getWebsocketUrl());
    }

    try {
        // It holds the database password.
        FileSystem::replaceFile(file, parameters.toJson(), FileSystem::Access::OwnerOnly);
    } catch (const FileException&) {
        throw FileException("Failed to open file stream for writing \"" + file.string() + '"');
    }
    service.setDebugStartFile(file);
    BV_LOG_DETAILED("Debug service params written to file { " + service.getLogText(session.getSessionID()) +
                    ", \"File\": \"" + file.string() + "\" }");
    return service;
}

std::string SessionService::takeDebugUrl(Service& service)
{
    const uint16_t port = m_debugPorts.determineAndBlockBindablePort();
    if (port == 0)
        throw OutOfBoundsException("No port is left for a service in debug mode");
    service.addPortNumber(port);
    return m_url.substr(0, m_url.rfind(':') + 1) + std::to_string(port);
}

} // namespace bv::siteSession
