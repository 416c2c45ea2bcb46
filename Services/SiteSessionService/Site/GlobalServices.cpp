#include "BVCommunication/Actions/Hub.h"
#include "BVCommunication/Actions/Session.h"
#include "BVCommunication/Logging/ServiceLogNotifier.h"
#include "BVCore/Json/Json.h"
#include "BVCore/Logging/Log.h"
#include "SiteSessionService/Site/SessionService.h"

namespace bv::siteSession {
namespace {

ReturnMessage refuseWithoutHub()
{
    BV_LOG_ERROR("There is no active connection to the HSS");
    return ReturnMessage::failed("No connection to hub session service");
}

} // namespace

void SessionService::describeForRegistration(JsonDocument& request)
{
    const std::lock_guard lock(m_mutex);
    request.getWriter().addObjects(keys::session::Sessions, m_sessions, [](json::Writer& writer, const auto& entry) {
        writer.add(keys::session::ID, entry.first)
            .add(keys::session::User, entry.second->getDescription().userName)
            .add(keys::hub::SessionState, std::array{keys::hub::ConfirmedState});
    });
    request.add(keys::hub::WaitingSessions, JsonArray())
        .add(keys::hub::HubDirectoryUrl, m_globalServices.hubDirectoryUrl)
        .add(keys::hub::ShelfUrl, m_globalServices.shelfUrl);
}

void SessionService::setGlobalServices(const GlobalServicesInfo& services)
{
    if (!services.loggerUrl.empty())
        ServiceLogNotifier::instance().setLoggingServiceURL(services.loggerUrl);
    LogDispatcher::instance().setLogFlags(services.logFlags);

    // An empty address does not replace one that was announced while the reply was on its way.
    const std::lock_guard lock(m_mutex);
    m_globalServices.databaseUrl = services.databaseUrl;
    m_globalServices.authorizationUrl = services.authorizationUrl;
    if (!services.hubDirectoryUrl.empty() && services.hubDirectoryUrl != m_globalServices.hubDirectoryUrl) {
        m_globalServices.hubDirectoryUrl = services.hubDirectoryUrl;
        m_hubDirectoryService.connect(services.hubDirectoryUrl);
    }
    if (!services.shelfUrl.empty() && services.shelfUrl != m_globalServices.shelfUrl)
        setShelfUrl(services.shelfUrl);
}

ReturnMessage SessionService::handleGetAuthURL()
{
    const std::lock_guard lock(m_mutex);
    return m_hubSessionService.isConnected() ? ReturnMessage::ok(m_globalServices.authorizationUrl)
                                             : refuseWithoutHub();
}

ReturnMessage SessionService::handleGetGlobalServicesURL(JsonDocument& request)
{
    // A client that is logging in has been given this service's address in place of the hub's.
    if (json::exists(request, "Msg") && json::getString(request, "Msg") == "UI.LogIn")
        return ReturnMessage::failed("Invalid hub session service URL");

    const std::lock_guard lock(m_mutex);
    if (!m_hubSessionService.isConnected())
        return refuseWithoutHub();
    JsonDocument reply;
    reply.add(keys::hub::ServiceDbUrl, m_globalServices.databaseUrl)
        .add(keys::hub::ServiceAuthUrl, m_globalServices.authorizationUrl)
        .add(keys::hub::ServiceHdsUrl, m_globalServices.hubDirectoryUrl);
    return {ReturnMessage::Ok, reply};
}

ReturnMessage SessionService::handleRegisterNewHubDirectoryService(JsonDocument& request)
{
    const std::lock_guard lock(m_mutex);
    m_globalServices.hubDirectoryUrl = json::getString(request, keys::hub::HubDirectoryUrl);
    m_hubDirectoryService.connect(m_globalServices.hubDirectoryUrl);
    return ReturnMessage::ok();
}

ReturnMessage SessionService::handleRegisterNewShelfService(JsonDocument& request)
{
    const std::lock_guard lock(m_mutex);
    const std::string url = json::getString(request, keys::hub::ShelfUrl);
    if (url == m_globalServices.shelfUrl)
        return ReturnMessage::failed();
    setShelfUrl(url);
    return ReturnMessage::ok();
}

void SessionService::setShelfUrl(const std::string& url)
{
    m_globalServices.shelfUrl = url;
    const JsonDocument announcement = makeRequest(actions::hub::NewShelfService).add(keys::hub::ShelfUrl, url);
    for (const auto& [id, session] : m_sessions) {
        session->updateRelayReceivers(url);
        session->broadcast(announcement, MessageType::Queue);
    }
}

} // namespace bv::siteSession
