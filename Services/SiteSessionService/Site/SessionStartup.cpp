#include "BVCommunication/Actions/Hub.h"
#include "BVCommunication/Actions/Lifecycle.h"
#include "BVCommunication/Actions/Login.h"
#include "BVCommunication/Actions/Relay.h"
#include "BVCommunication/Actions/Service.h"
#include "BVCommunication/Actions/Session.h"
#include "BVCommunication/Hosting/SessionAccess.h"
#include "BVCommunication/Logging/ServiceLogNotifier.h"
#include "BVCore/Json/Json.h"
#include "BVCore/Logging/Log.h"
#include "BVSystem/Exceptions/Exception.h"
#include "SiteSessionService/Site/SessionService.h"

namespace bv::siteSession {
namespace {

constexpr std::chrono::milliseconds DebugRelayCheckPeriod(500);

/// Throws unless the request agrees with its session ID and user name, which are what the credential service checks.
SessionDescription readDescription(const JsonDocument& request)
{
    const SessionDescription description{.id = json::getString(request, keys::session::ID),
                                         .type = {}, // the project's, which the credential service tells
                                         .userName = json::getString(request, keys::session::UserName),
                                         .projectName = json::getString(request, keys::session::ProjectName),
                                         .collectionName = json::getString(request, keys::session::CollectionName),
                                         .userCollection = {}, // the account's, which the credential service tells
                                         .databaseUsername = json::getString(request, keys::login::DatabaseUsername),
                                         .databasePassword = json::getString(request, keys::login::DatabasePassword)};
    if (description.id.empty())
        throw InvalidArgumentException("Session ID must not be empty");
    if (description.id != makeSessionID(description.projectName, description.collectionName) ||
        description.projectName != getProjectNameOfSession(description.id))
        throw InvalidArgumentException("The session ID is not that of the project");
    if (json::getString(request, keys::login::Username) != description.userName)
        throw InvalidArgumentException("The session's user is not the one who is logged in");
    return description;
}

/// Waits as long as the developer takes to start the relay.
void awaitDebugRelay(const std::string& url, const ServiceInitData& data)
{
    BV_LOG_DETAILED("Relay start requested in debug mode. Now waiting to come alive.");
    const JsonDocument check = makeRequest(actions::relay::CheckStartupCompleted).add(keys::lifecycle::IniData, data);
    for (;; std::this_thread::sleep_for(DebugRelayCheckPeriod)) {
        const std::optional<std::string> text = executeRequest(url, check);
        const ReturnMessage reply = text ? ReturnMessage::fromJson(*text) : ReturnMessage::False;
        if (reply.isTrue())
            break;
        if (!reply.isFalse())
            BV_LOG_ERROR("Invalid response \"" + *text + '"');
    }
    BV_LOG_DETAILED("Relay service startup completed successfully");
}

} // namespace

ReturnMessage SessionService::handleCreateNewSession(JsonDocument& request)
{
    const std::lock_guard lock(m_mutex);
    if (!m_hubDirectoryService.isConnected())
        return ReturnMessage::failed("No hub directory service connected");

    SessionDescription description = readDescription(request);
    // The client may name another type, whose services it would rather have started, or another user's settings,
    // whose Python environments its scripts would then change.
    const SessionGrant grant = authorizeSession(m_globalServices.authorizationUrl, request);
    description.type = grant.projectType;
    description.userCollection = grant.userCollection;
    if (!m_hubSessionService.confirmSession(description.id, description.userName))
        return ReturnMessage::failed("Failed to confirm session at HSS");
    if (m_sessions.contains(description.id))
        throw ObjectAlreadyExistsException("Session \"" + description.id + "\" already exists");

    const Session::Reports reports{std::bind_front(&SessionService::serviceFailure, this),
                                   std::bind_front(&SessionService::serviceEnded, this)};
    const auto session = std::make_shared<Session>(description, m_debugPorts, reports);
    try {
        const JsonDocument reply = startSession(*session, request);
        session->startHealthCheck();
        m_sessions.emplace(description.id, session);
        return {ReturnMessage::Ok, reply};
    } catch (...) {
        abandonSession(*session);
        throw;
    }
}

ReturnMessage SessionService::handleCreateNewSessionFromClient(JsonDocument& request)
{
    if (!json::isBool(request, keys::session::StartRelay) || !json::getBool(request, keys::session::StartRelay))
        return ReturnMessage::failed("A client opens a session only with a relay");
    return handleCreateNewSession(request);
}

JsonDocument SessionService::startSession(Session& session, const JsonDocument& request)
{
    const std::string& type = session.getDescription().type;
    const auto mandatory = m_mandatoryServices.find(type);
    if (mandatory == m_mandatoryServices.end()) {
        const std::string reason = "No mandatory services registered for the session { ";
        BV_LOG_ERROR(reason << "\"SessionType\": \"" << type << "\" }");
        throw ObjectNotFoundException(reason + "\"Type\": \"" + type + "\" }");
    }

    const Service& creator = addCreator(session, request);
    session.updateRelayReceivers(m_globalServices.shelfUrl);
    BV_LOG_DETAILED("Running mandatory services");
    runMandatoryServices(session, mandatory->second, creator.getServiceID());

    JsonDocument reply;
    if (creator.isRelay())
        reply.add(keys::relay::WebsocketUrl, creator.getWebsocketUrl());
    if (creator.getServiceType() == serviceNames::Ui)
        reply.add(keys::session::ToolBarTabOrder, Session::getToolBarTabOrder());
    reply.add(keys::hub::LoggerUrl, ServiceLogNotifier::instance().loggingServiceURL());
    addLogFlags(reply, keys::session::LogFlags);
    reply.add(keys::lifecycle::IniData, createServiceInitData(session, creator.getServiceID()));
    reply.add(keys::session::Secret, session.getSecret());
    return reply;
}

Service& SessionService::addCreator(Session& session, const JsonDocument& request)
{
    const bool needsRelay = json::getBool(request, keys::session::StartRelay);
    BV_LOG_DETAILED((needsRelay ? "Relay service requested by session creator"
                                : "Session created without relay service (for session creator)"));

    Service& creator =
        needsRelay ? runSocketForwarder(session)
                   : session.addRequestedService({"", "", json::getString(request, keys::service::Url), 0, "1"});
    creator.setServiceName(json::getString(request, keys::service::Name));
    creator.setServiceType(json::getString(request, keys::service::Type));
    creator.setHidden(json::exists(request, keys::session::Hidden) && json::getBool(request, keys::session::Hidden));
    return creator;
}

Service& SessionService::runSocketForwarder(Session& session)
{
    const ServiceBase description(serviceNames::Relay, serviceNames::Relay);
    const bool isDebug = m_debugServices.contains(serviceNames::Relay);
    Service& relay = isDebug ? runServiceInDebug(description, session) : session.addRequestedService(description);
    ServiceInitData data = createServiceInitData(session, relay.getServiceID());
    data.setSessionSecret(session.getSecret());

    if (isDebug) {
        awaitDebugRelay(relay.getServiceURL(), data);
    } else {
        BV_LOG_DETAILED("Starting service \"" << serviceNames::Relay << "\" via DirectoryService");
        std::string url;
        std::string websocketUrl;
        if (!m_hubDirectoryService.startSocketForwarder(data, url, websocketUrl))
            throw ObjectNotFoundException("Failed to start relay service");
        relay.setServiceURL(url);
        relay.setWebsocketUrl(websocketUrl);
    }
    BV_LOG_DETAILED("Relay service started { " + relay.getLogText(session.getSessionID()) + " }");
    return relay;
}

void SessionService::runMandatoryServices(Session& session, const std::list<ServiceBase>& services, ServiceID creatorID)
{
    // Those in debug mode keep their place, since the services are run in this order and the model must come first.
    std::list<ServiceBase> toStart;
    for (const ServiceBase& service : services) {
        if (m_debugServices.contains(service.getServiceName()))
            runServiceInDebug(service, session);
        else
            toStart.push_back(session.addRequestedService(service));
    }
    if (toStart.empty())
        return;

    BV_LOG_DETAILED("Starting services via DirectoryService { \"ServiceCount\": " << toStart.size() << " }");
    m_hubDirectoryService.requestToStartServices(createServiceInitData(session, creatorID), toStart);
}

ReturnMessage SessionService::handleConfirmService(JsonDocument& request)
{
    const std::lock_guard lock(m_mutex);
    Session& session = *getSession(request);
    const ServiceID id = readServiceID(request);
    session.confirmService(id, json::exists(request, keys::service::Url)
                                   ? std::optional(json::getString(request, keys::service::Url))
                                   : std::nullopt);
    session.updateRelayReceivers(m_globalServices.shelfUrl);

    JsonDocument reply;
    if (session.getServiceBaseFromID(id).getServiceType() == serviceNames::Ui)
        reply.add(keys::session::ToolBarTabOrder, Session::getToolBarTabOrder());
    addLogFlags(reply, keys::session::LogFlags);
    if (!session.hasRequestedServices(id)) {
        reply.add(keys::lifecycle::RunData, session.getServiceRunData(id));
        session.startRunWorker();
    }
    return {ReturnMessage::Ok, reply};
}

ReturnMessage SessionService::handleCheckStartupCompleted(JsonDocument& request)
{
    const std::lock_guard lock(m_mutex);
    const Session& session = *getSession(request);
    if (session.isShuttingDown())
        return ReturnMessage::failed("Session \"" + session.getSessionID() + "\" is shutting down");
    return session.hasRequestedServices(readServiceID(request)) ? ReturnMessage::False : ReturnMessage::True;
}

ReturnMessage SessionService::handleShowService(JsonDocument& request)
{
    const std::lock_guard lock(m_mutex);
    getSession(request)->startShowWorker(readServiceID(request));
    return ReturnMessage::ok();
}

ReturnMessage SessionService::handleGetSessionExists(JsonDocument& request)
{
    const std::lock_guard lock(m_mutex);
    return m_sessions.contains(json::getString(request, keys::session::ID)) ? ReturnMessage::True
                                                                            : ReturnMessage::False;
}

} // namespace bv::siteSession
