/*
 * Sets up the hub's one service object, routes back-end requests to its handlers, and answers
 * those that need no session placement: build, debug and system information, project templates and
 * the frontend installer. The constructor connects each action with the message types that may
 * carry it, and execute() passes a parsed request to the dispatcher, which finds the handler by
 * its action. The registry maps are read here under their mutex or through copySites(). The
 * installer text is kept from the prepare request to the fetch that follows it.
 */
#include "HubSessionService/Hub/HubSessionService.h"

#include "BVCommunication/Actions/Common.h"
#include "BVCommunication/Actions/Hub.h"
#include "BVCommunication/Actions/Logger.h"
#include "BVCommunication/Actions/Login.h"
#include "BVCommunication/Actions/Service.h"
#include "BVCommunication/Actions/Session.h"
#include "BVCommunication/Dispatch/ActionDispatcher.h"
#include "BVCommunication/Hosting/Housekeeping.h"
#include "BVCore/Json/Json.h"
#include "HubSessionService/Downloads/FrontendInstaller.h"
#include "HubSessionService/Downloads/ProjectTemplates.h"

namespace bv::hubSession {

// The static pointer is set by the first call, and the language lets only one thread do that when
// several arrive together.
HubSessionService& HubSessionService::instance()
{
    static HubSessionService* const service = new HubSessionService;
    return *service;
}

HubSessionService::HubSessionService() : ServiceBase(serviceNames::HubSession, serviceNames::HubSession)
{
    m_systemInformation.initialize();

    using Self = HubSessionService;
    // These actions are accepted with every message type, so a handler that needs authorization
    // must see to it itself, as handleCreateSession and handleCheckProjectOpen do.
    const auto forAnybody = [this](const char* action, auto handler) {
        connectAction(action, this, handler, AllMessageTypes);
    };
    forAnybody(actions::hub::GetGlobalServicesUrl, &Self::handleGetGlobalServicesUrl);
    forAnybody(actions::session::New, &Self::handleCreateSession);
    forAnybody(actions::session::CheckProjectOpen, &Self::handleCheckProjectOpen);
    forAnybody(actions::hub::GetProjectTemplates, &Self::handleGetProjectTemplates);
    forAnybody(actions::hub::GetBuildInformation, &Self::handleGetBuildInformation);
    forAnybody(actions::hub::GetFrontendInstaller, &Self::handleGetFrontendInstaller);
    forAnybody(actions::hub::PrepareFrontendInstaller, &Self::handlePrepareFrontendInstaller);

    // The dispatcher takes these only with the secure message types. They change the registry or
    // reveal internal state, so an action of that kind belongs in this group.
    const auto forServices = [this](const char* action, auto handler) {
        connectAction(action, this, handler, SecureMessageTypes);
    };
    forServices(actions::session::Confirm, &Self::handleConfirmSession);
    forServices(actions::session::ShutdownCompleted, &Self::handleShutdownSession);
    forServices(actions::session::Shutdown, &Self::handleSessionClosing);
    forServices(actions::GetDebugInfo, &Self::handleGetDebugInformation);
    forServices(actions::service::GetSystemInformation, &Self::handleGetSystemInformation);
    forServices(actions::hub::NewSessionService, &Self::handleRegisterSessionService);
    forServices(actions::hub::CheckSessionServiceRegistered, &Self::handleCheckSessionServiceRegistered);
    forServices(actions::hub::NewShelfService, &Self::handleRegisterShelfService);
    forServices(actions::hub::NewHubDirectoryService, &Self::handleNewHubDirectoryService);
    forServices(actions::logger::SetGlobal, &Self::handleSetGlobalLogFlags);
}

std::string HubSessionService::execute(const std::string& message)
{
    JsonDocument request;
    request.parse(message);
    const std::string action = json::getString(request, keys::Action);
    // An action added to these three runs beside the current one, so its handler may rely on
    // nothing but the registry's mutex for what it shares.
    if (action != actions::session::Confirm && action != actions::session::ShutdownCompleted &&
        action != actions::session::Shutdown)
        return ActionDispatcher::instance().dispatch(request, MessageType::Execute);

    bool handled = false;
    return ActionDispatcher::instance().dispatchLocked(action, request, handled, MessageType::Execute);
}

// For example, "tls@host:1" is stored as "host:1", while "host:1" stays as it is. Only one marker
// at the very start is removed.
void HubSessionService::setDatabaseUrl(std::string_view url)
{
    constexpr std::string_view marker = "tls@";
    m_databaseUrl = url.substr(url.starts_with(marker) ? marker.size() : 0);
}

std::string HubSessionService::handleGetBuildInformation()
{
    return SystemInformation::getBuildInformation();
}

std::string HubSessionService::handleGetDebugInformation()
{
    HSSDebugInfo info;
    info.setUrl(getServiceURL());
    info.setAuthorizationUrl(m_authorizationUrl);
    info.setDatabaseUrl(m_databaseUrl);
    info.setHubDirectoryUrl(m_hubDirectoryUrl);
    info.setShelfUrl(m_shelfUrl);
    // Tells whether the health check was ever started, which the first site registration does. It
    // says nothing about how its last run went.
    info.setWorkerRunning(m_healthCheck.has_value());

    // Held until the JSON is built, so that the placements and the site records in one reply fit
    // each other.
    const std::lock_guard lock(m_registryMutex);
    for (const auto& [sessionId, siteId] : m_sessionToSss)
        info.addSessionToSSSEntry(sessionId, siteId);
    for (const auto& [id, site] : m_siteSessionServices)
        info.addSSS(site.getDebugData());
    return info.toJson();
}

std::string HubSessionService::handleGetSystemInformation()
{
    JsonDocument reply;
    addSystemLoad(reply, m_systemInformation);
    // Works on a copy of the sites, so the registry's mutex is free again while the reply is
    // written.
    reply.getWriter().addObjects("SiteSessionServices", copySites(),
                                 [](json::Writer& entry, const auto& site) { entry.add("URL", site.getUrl()); });
    return reply.toJson();
}

// Custom templates come first, read with the database credentials from the request, and the
// built-in ones are moved to the end of the same list.
std::string HubSessionService::handleGetProjectTemplates(JsonDocument& request)
{
    std::list<ProjectTemplateInformation> templates =
        getCustomProjectTemplates(m_databaseUrl, json::getString(request, keys::login::DatabaseUsername),
                                  json::getString(request, keys::login::DatabasePassword));
    templates.splice(templates.end(), getBuiltInProjectTemplates());
    return JsonDocument::of(templates).toJson();
}

std::string HubSessionService::handlePrepareFrontendInstaller()
{
    // Emptied before loading, so that a load that throws leaves no older installer to be fetched.
    m_frontendInstaller.clear();
    m_frontendInstaller = loadFrontendInstallerFile();
    // The size of the buffer that a client needs, with the terminating zero.
    return std::to_string(m_frontendInstaller.empty() ? 0 : m_frontendInstaller.size() + 1);
}

std::string HubSessionService::handleGetFrontendInstaller()
{
    // A prepared installer is handed out once and its memory given up with it. A fetch without a
    // preparation, or a second one, loads the file again.
    return m_frontendInstaller.empty() ? loadFrontendInstallerFile() : std::exchange(m_frontendInstaller, {});
}

} // namespace bv::hubSession
