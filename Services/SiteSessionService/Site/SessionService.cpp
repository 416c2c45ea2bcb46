#include "SiteSessionService/Site/SessionService.h"

#include "BVCommunication/Actions/Common.h"
#include "BVCommunication/Actions/Hub.h"
#include "BVCommunication/Actions/Logger.h"
#include "BVCommunication/Actions/Service.h"
#include "BVCommunication/Actions/Session.h"
#include "BVCommunication/Logging/ServiceLogNotifier.h"
#include "BVCore/Json/Json.h"
#include "BVCore/Logging/Log.h"
#include "BVCore/Service/DebugHelper.h"
#include "BVCore/Service/ServiceDebugInformation.h"
#include "BVSystem/Exceptions/Exception.h"
#include "BVSystem/Processes/AppExitCode.h"
#include "BVSystem/Text/NumberText.h"

#include <algorithm>

namespace bv::siteSession {
namespace {

/// They follow the service's own port.
constexpr int DebugPortCount = 79;

} // namespace

SessionService& SessionService::instance()
{
    static SessionService* const service = new SessionService;
    return *service;
}

SessionService::SessionService()
{
    m_systemInformation.initialize();

    using Self = SessionService;
    namespace session = actions::session;
    connectAction(actions::hub::GetAuthUrl, this, &Self::handleGetAuthURL, AllMessageTypes);
    connectAction(actions::hub::GetGlobalServicesUrl, this, &Self::handleGetGlobalServicesURL, AllMessageTypes);

    constexpr auto shared = ActionDispatcherBase::AllowMultipleHandlers;
    connectAction(session::New, this, &Self::handleCreateNewSessionFromClient, MessageType::ExecuteOneWayTls, shared);
    connectAction(session::New, this, &Self::handleCreateNewSession, SecureMessageTypes, shared);
    connectAction(session::Shutdown, this, &Self::handleShutdownSessionFromClient, MessageType::ExecuteOneWayTls,
                  shared);
    connectAction(session::Shutdown, this, &Self::handleShutdownSession, SecureMessageTypes, shared);

    const auto forServices = [this](const char* action, auto handler) {
        connectAction(action, this, handler, SecureMessageTypes);
    };
    forServices(session::ConfirmService, &Self::handleConfirmService);
    forServices(session::CheckStartupCompleted, &Self::handleCheckStartupCompleted);
    forServices(session::ShowService, &Self::handleShowService);
    forServices(session::GetExists, &Self::handleGetSessionExists);
    forServices(session::ServiceClosing, &Self::handleServiceClosing);
    forServices(session::ServiceFailure, &Self::handleServiceFailure);
    forServices(session::ServiceStartupFailed, &Self::handleServiceStartupFailed);
    forServices(session::ServiceShutdownCompleted, &Self::handleShutdownCompleted);
    forServices(session::GetMandatoryServices, &Self::handleGetMandatoryServices);
    forServices(session::AddMandatoryService, &Self::handleAddMandatoryService);
    forServices(session::RemoveMandatoryService, &Self::handleRemoveMandatoryService);
    forServices(session::EnableServiceDebug, &Self::handleEnableServiceDebug);
    forServices(session::DisableServiceDebug, &Self::handleDisableServiceDebug);
    forServices(actions::hub::NewHubDirectoryService, &Self::handleRegisterNewHubDirectoryService);
    forServices(actions::hub::NewShelfService, &Self::handleRegisterNewShelfService);
    forServices(actions::service::GetSystemInformation, &Self::handleGetSystemInformation);
    forServices(actions::GetDebugInfo, &Self::handleGetDebugInformation);
    forServices(actions::logger::SetGlobal, &Self::handleSetGlobalLogFlags);
}

int SessionService::initialize(const std::string& ownUrl, const std::string& hubSessionServiceUrl)
{
    const auto fail = [](const std::string& reason, int exitCode) {
        BV_LOG_ERROR(reason);
        return exitCode;
    };

    ServiceLogNotifier::initialize(serviceNames::SiteSession);
    if (ownUrl.empty())
        return fail("Uwn url may not be empty", AppExitCode::ServiceUrlInvalid);
    if (ownUrl.find(':') == std::string::npos)
        return fail("Unable to determine own port", AppExitCode::FailedToConvertPort);
    const int port = NumberText::parse<uint16_t>(ownUrl.substr(ownUrl.rfind(':') + 1)).value_or(0);
    if (port == 0)
        return fail("Invalid port number format", AppExitCode::FailedToConvertPort);

    m_url = ownUrl;
    if (constexpr int lastPort = std::numeric_limits<uint16_t>::max(); port < lastPort)
        m_debugPorts.addPortRange(port + 1, std::min(port + DebugPortCount, lastPort));

    m_hubSessionService.connect(hubSessionServiceUrl);
    if (!m_hubSessionService.waitForConnection())
        return fail("Failed to connect to Hub Session Service at \"" + hubSessionServiceUrl + "\" after 60 attempts",
                    AppExitCode::HubSessionServiceRegistrationFailed);
    DebugHelper::serviceSetupCompleted(ServiceBase(serviceNames::SiteSession, serviceNames::SiteSession, m_url));

    // Without a hub directory service so far, the hub announces it later.
    const std::string directoryUrl = m_hubDirectoryService.getServiceURL();
    if (!directoryUrl.empty() && !m_hubDirectoryService.waitForConnection())
        return fail("Failed to connect to Hub Directory Service at \"" + directoryUrl + '"',
                    AppExitCode::HubDirectoryServiceRegistrationFailed);
    return AppExitCode::Success;
}

const SessionService::SessionPointer& SessionService::getSession(const std::string& sessionID) const
{
    const auto entry = m_sessions.find(sessionID);
    if (entry != m_sessions.end())
        return entry->second;
    BV_LOG_ERROR("Session not found \"" + sessionID + '"');
    throw ObjectNotFoundException("Session \"" + sessionID + "\" not found");
}

const SessionService::SessionPointer& SessionService::getSession(const JsonDocument& request) const
{
    return getSession(json::getString(request, keys::session::ID));
}

ServiceID SessionService::readServiceID(const JsonDocument& request)
{
    return static_cast<ServiceID>(json::getUInt(request, keys::service::ID));
}

ServiceInitData SessionService::createServiceInitData(Session& session, ServiceID id) const
{
    ServiceInitData data;
    data.setLoggerUrl(ServiceLogNotifier::instance().loggingServiceURL());
    data.setLogFlags(LogDispatcher::instance().getLogFlags());
    data.setAuthorizationUrl(m_globalServices.authorizationUrl);
    data.setSFSUrl(m_globalServices.shelfUrl);
    data.setDatabaseUrl(m_globalServices.databaseUrl);
    data.setSessionServiceURL(m_url);
    return session.createServiceInitData(id, std::move(data));
}

void SessionService::handleSetGlobalLogFlags(JsonDocument& request)
{
    applyLogFlags(request, keys::logger::Flags);
    JsonDocument message = makeRequest(actions::logger::SetFlags);
    addLogFlags(message, keys::logger::Flags);

    const std::lock_guard lock(m_mutex);
    for (const auto& [id, session] : m_sessions)
        session->broadcast(message, MessageType::Execute);
}

std::string SessionService::handleGetSystemInformation()
{
    const std::lock_guard lock(m_mutex);
    JsonDocument reply;
    reply.add(keys::service::Type, "Site Session Service");
    addSystemLoad(reply, m_systemInformation);
    reply.getWriter().addObjects(keys::session::Sessions, m_sessions, [](json::Writer& writer, const auto& entry) {
        const SessionDescription& description = entry.second->getDescription();
        JsonArray services;
        entry.second->addAliveServicesToJsonArray(services, writer.getAllocator());
        writer.add(keys::session::ID, description.id)
            .add(keys::session::Project, description.projectName)
            .add(keys::session::User, description.userName)
            .add(keys::session::Type, description.type)
            .add(keys::session::Services, std::move(services));
    });
    return reply.toJson();
}

std::string SessionService::handleGetDebugInformation()
{
    const std::lock_guard lock(m_mutex);
    SSSDebugInfo info;
    info.setWorkerRunning(m_shutdownWorker.has_value());
    info.setURL(m_url);
    info.setHSSUrl(m_hubSessionService.getServiceURL());
    info.setHSSConnected(m_hubSessionService.isConnected());
    info.setHDSUrl(m_hubDirectoryService.getServiceURL());
    info.setHDSConnected(m_hubDirectoryService.isConnected());
    info.setAuthUrl(m_globalServices.authorizationUrl);
    info.setDataBaseUrl(m_globalServices.databaseUrl);
    info.setSFSUrl(m_globalServices.shelfUrl);
    info.setDebugServices({m_debugServices.begin(), m_debugServices.end()});
    info.setBlockedPorts(m_debugPorts.getBlockedPorts());

    for (const auto& [sessionType, services] : m_mandatoryServices) {
        std::list<std::string> names;
        std::ranges::transform(services, std::back_inserter(names), &ServiceBase::getServiceName);
        info.addMandatoryService(sessionType, std::move(names));
    }
    for (const auto& [session, isEmergency] : m_shutdownQueue)
        info.addToShutdownQueue(session->getSessionID(), isEmergency);
    for (const SessionPointer& session : m_shutdownCompletedQueue)
        info.addToShutdownCompletedQueue(session->getSessionID());
    for (const auto& [id, session] : m_sessions) {
        SSSDebugInfo::SessionInfo entry;
        session->fillDebugInformation(entry);
        info.addSession(std::move(entry));
    }
    return info.toJson();
}

} // namespace bv::siteSession
