/*
 * Runs the site directory's side of the dialogue with the hub: it turns incoming actions into
 * calls on the service manager and answers with a ReturnMessage or JSON text. The constructor
 * binds the actions, and initialize then prepares what the handlers rely on. Its order matters:
 * the configuration is imported and checked first, the own URL then yields the address and ports
 * for services, and the hub is contacted last, because the registration already lists the
 * supported services.
 */
#include "SiteDirectoryService/Application/Application.h"

#include "BVCommunication/Actions/Common.h"
#include "BVCommunication/Actions/Directory.h"
#include "BVCommunication/Actions/Lifecycle.h"
#include "BVCommunication/Actions/Logger.h"
#include "BVCommunication/Actions/Relay.h"
#include "BVCommunication/Actions/Service.h"
#include "BVCommunication/Actions/Session.h"
#include "BVCommunication/Hosting/Housekeeping.h"
#include "BVCore/Json/Json.h"
#include "BVCore/Logging/Log.h"
#include "BVCore/Service/DebugHelper.h"
#include "BVSystem/Processes/AppExitCode.h"
#include "BVSystem/Processes/EndProcess.h"
#include "BVSystem/Text/NumberText.h"
#include "SiteDirectoryService/Application/Configuration.h"

namespace bv::sitedirectory {
namespace {

// The services of sessions take the ports above this service's own, up to the last registered port: above it lie the
// ports that the system hands to outgoing connections.
constexpr uint16_t LastServicePort = 49151;

} // namespace

Application& Application::instance()
{
    // The first call builds the object, and C++ makes concurrent first callers wait for it. Only
    // the pointer is static, so no destructor of Application runs at exit.
    static Application* const application = new Application;
    return *application;
}

Application::Application() : ServiceBase(serviceNames::SiteDirectory, serviceNames::SiteDirectory)
{
    m_systemInformation.initialize();

    // The handlers differ in what they return: a ReturnMessage where a start can fail, finished
    // JSON text for the queries, and nothing for plain notices.
    connectAction(actions::directory::StartService, this, &Application::handleStartNewService);
    connectAction(actions::directory::StartRelay, this, &Application::handleStartNewSocketForwarder);
    connectAction(actions::session::Shutdown, this, &Application::handleSessionShutdown);
    connectAction(actions::session::ShutdownCompleted, this, &Application::handleSessionShutdownCompleted);
    connectAction(actions::lifecycle::ServiceDisconnected, this, &Application::handleServiceDisconnected);
    connectAction(actions::GetDebugInfo, this, &Application::handleGetDebugInformation);
    connectAction(actions::service::GetSystemInformation, this, &Application::handleGetSystemInformation);
    connectAction(actions::logger::SetGlobal, this, &Application::handleSetGlobalLogFlags);
}

int Application::initialize(const std::string& ownUrl, const std::string& hubDirectoryUrl)
{
    // The import ends the process itself when the variable is unusable. What ensureValid catches
    // is a well-formed object with settings that are empty or zero.
    Configuration::instance().importFromEnvironment();
    if (!Configuration::instance().ensureValid())
        return AppExitCode::ConfigurationBroken;

    setServiceURL(ownUrl);
    const size_t colon = ownUrl.find(':');
    const std::optional<uint16_t> port =
        colon == std::string::npos ? std::nullopt : NumberText::parse<uint16_t>(ownUrl.substr(colon + 1));
    if (!port)
        return AppExitCode::ServiceUrlInvalid;

    // Without a port above its own, every session would fail at its first service.
    if (*port >= LastServicePort) {
        BV_LOG_ERROR("The port " << *port
                                 << " leaves no port for the services of sessions, which take those above it up to "
                                 << LastServicePort);
        return AppExitCode::ServiceUrlInvalid;
    }
    // With port 9000 the range is 9001 to 49151. The check above keeps it from being empty: 49150
    // is the highest own port accepted and leaves just 49151. Address and range are set before the
    // hub learns of this site and can ask for services.
    m_serviceManager.setServicesIPAddress(ownUrl.substr(0, colon));
    m_serviceManager.addPortRange(*port + 1, LastServicePort);

    DebugHelper::serviceSetupCompleted(*this);
    // This only begins the registration, so Success means that the setup is complete, not that the
    // hub has accepted the site.
    m_hubDirectoryService.connect(hubDirectoryUrl, ownUrl);
    return AppExitCode::Success;
}

std::list<std::string> Application::getSupportedServiceNames()
{
    std::list<std::string> names;
    for (const SupportedService& service : Configuration::instance().getSupportedServices())
        names.push_back(service.name);
    return names;
}

void Application::hubDirectoryServiceCrashed()
{
    BV_LOG_ERROR("HDS crash not handled yet");
    endProcess(AppExitCode::HubDirectoryServiceNotRunning);
}

ReturnMessage Application::handleStartNewService(const JsonDocument& request)
{
    // The request's init data is handed over whole. On refusal the manager keeps the reason, which
    // is fetched here for the reply.
    if (m_serviceManager.requestStartService(json::get<ServiceInitData>(request, keys::lifecycle::IniData)))
        return ReturnMessage::ok();
    return ReturnMessage::failed(m_serviceManager.lastError());
}

ReturnMessage Application::handleStartNewSocketForwarder(const JsonDocument& request)
{
    const auto initData = json::get<ServiceInitData>(request, keys::lifecycle::IniData);
    // The lookup comes first because it supplies the attempt limit. An unsupported service is
    // refused without a single start attempt.
    const std::optional<SupportedService> supported = m_serviceManager.findSupportedService(initData);
    if (!supported)
        return ReturnMessage::failed(m_serviceManager.lastError());

    // The limit counts attempts, the first one included: 64 allows 64 starts, and 0 goes straight
    // to the error below. Each attempt gets fresh RestartCounters, so nothing carries over from a
    // failed one. The caller waits for its reply through all attempts.
    for (uint32_t failures = 0; failures < supported->maxStartupRestarts; ++failures) {
        if (const auto relay = m_serviceManager.requestStartSocketForwarder({initData, RestartCounters(*supported)})) {
            BV_LOG_DETAILED("Relay service started at \"" << relay->serviceUrl << "\" with websocket at \""
                                                          << relay->websocketUrl << "\"");
            // The caller needs both addresses: the service URL for actions and the websocket URL
            // of the relay.
            JsonDocument reply;
            reply.add(keys::service::Url, relay->serviceUrl).add(keys::relay::WebsocketUrl, relay->websocketUrl);
            return {ReturnMessage::Ok, reply};
        }
        BV_LOG_WARNING("Relay start failed on attempt " << failures + 1 << "/" << supported->maxStartupRestarts);
    }

    const std::string error = "Failed to start relay service: Maximum number of start attempts reached";
    BV_LOG_ERROR(error);
    return ReturnMessage::failed(error);
}

void Application::handleSessionShutdown(const JsonDocument& request)
{
    m_serviceManager.sessionShutdown(json::getString(request, keys::session::ID));
}

void Application::handleSessionShutdownCompleted(const JsonDocument& request)
{
    m_serviceManager.sessionShutdownCompleted(json::getString(request, keys::session::ID));
}

void Application::handleServiceDisconnected(const JsonDocument& request)
{
    m_serviceManager.serviceDisconnected(json::getString(request, keys::session::ID),
                                         static_cast<ServiceID>(json::getUInt(request, keys::service::ID)));
}

std::string Application::handleGetDebugInformation()
{
    // The picture is assembled from the hub client, the service manager and the configuration.
    // Until the registration succeeds, it shows ID 0 and not connected.
    SDRDebugInfo information;
    information.setURL(getServiceURL());
    information.setId(m_hubDirectoryService.getAssignedID());
    information.setHDSURL(m_hubDirectoryService.getServiceURL());
    information.setHDSConnected(m_hubDirectoryService.isConnected());
    m_serviceManager.getDebugInformation(information);
    Configuration::instance().getDebugInformation(information);
    return information.toJson();
}

std::string Application::handleGetSystemInformation()
{
    JsonDocument reply;
    reply.add(keys::service::Type, "Site Directory Service");
    addSystemLoad(reply, m_systemInformation);
    reply.add(keys::directory::SupportedServices, getSupportedServiceNames());
    // The session data goes through the writer into the same document, so this has to come before
    // toJson.
    m_serviceManager.getSessionInformation(reply.getWriter());
    return reply.toJson();
}

void Application::handleSetGlobalLogFlags(const JsonDocument& request)
{
    // The same helper applies the flags that the hub may send with its registration reply.
    applyLogFlags(request, keys::logger::Flags);
}

} // namespace bv::sitedirectory
