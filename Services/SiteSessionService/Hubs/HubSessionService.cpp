#include "SiteSessionService/Hubs/HubSessionService.h"

#include "BVCommunication/Actions/Common.h"
#include "BVCommunication/Actions/Hub.h"
#include "BVCommunication/Actions/Service.h"
#include "BVCommunication/Actions/Session.h"
#include "BVCore/Json/Json.h"
#include "BVCore/Logging/Log.h"
#include "BVCore/Logging/LogMessage.h"
#include "BVCore/Service/ReturnMessage.h"
#include "BVSystem/Processes/AppExitCode.h"
#include "BVSystem/Processes/EndProcess.h"

namespace bv::siteSession {
namespace {

GlobalServicesInfo readGlobalServices(const JsonDocument& reply)
{
    const auto getOptional = [&](const char* key) {
        return json::exists(reply, key) ? json::getString(reply, key) : "";
    };
    return {.databaseUrl = json::getString(reply, keys::hub::DatabaseUrl),
            .authorizationUrl = json::getString(reply, keys::hub::ServiceAuthUrl),
            .loggerUrl = json::getString(reply, keys::hub::LoggerUrl),
            .hubDirectoryUrl = getOptional(keys::hub::HubDirectoryUrl),
            .shelfUrl = getOptional(keys::hub::ShelfUrl),
            .logFlags = logFlagsFromJsonArray(json::getArray(reply, keys::hub::LogFlags))};
}

} // namespace

bool HubSessionService::confirmSession(const std::string& sessionID, const std::string& userName)
{
    JsonDocument request = makeRequest(actions::session::Confirm);
    request.add(keys::session::ID, sessionID)
        .add(keys::session::UserName, userName)
        .add(keys::service::ID, m_siteID.load());
    return sendAboutSession(request, "Failed to confirm session \"" + sessionID + '"');
}

bool HubSessionService::notifySessionShuttingDown(const std::string& sessionID)
{
    JsonDocument request = makeRequest(actions::session::Shutdown);
    request.add(keys::session::ID, sessionID).add(keys::service::ID, m_siteID.load());
    return sendAboutSession(request, "Failed to notify session closing \"" + sessionID + '"');
}

bool HubSessionService::notifySessionShutdownCompleted(const std::string& sessionID)
{
    JsonDocument request = makeRequest(actions::session::ShutdownCompleted);
    request.add(keys::session::ID, sessionID).add(keys::service::ID, m_siteID.load());
    return sendAboutSession(request, "Failed to notify session closed \"" + sessionID + '"');
}

bool HubSessionService::sendAboutSession(const JsonDocument& request, const std::string& failureText)
{
    const std::optional<std::string> text = send(request);
    if (!text)
        return false;
    const ReturnMessage reply = ReturnMessage::fromJson(*text);
    if (!reply.isOk())
        BV_LOG_ERROR(failureText + ". Message: \"" + reply.getWhat() + '"');
    return reply.isOk();
}

bool HubSessionService::healthCheck(const std::string& url, bool wasConnected)
{
    const std::optional<std::string> reply = sendPing(url);
    if (reply && *reply != actions::Ping)
        BV_LOG_WARNING("Received invalid ping response from hub session service");
    return reply == actions::Ping && ((wasConnected && isStillRegistered(url)) || registerSite(url));
}

bool HubSessionService::isStillRegistered(const std::string& url)
{
    JsonDocument request = makeRequest(actions::hub::CheckSessionServiceRegistered);
    request.add(keys::service::ID, m_siteID.load()).add(keys::service::Url, m_site.getUrl());
    const std::optional<std::string> reply = executeRequest(url, request);
    return reply && ReturnMessage::fromJson(*reply).isTrue();
}

bool HubSessionService::registerSite(const std::string& url)
{
    const JsonDocument request = makeRegistration();
    const std::optional<std::string> text = executeRequest(url, request);
    if (!text) {
        BV_LOG_ERROR("Failed to send register message to hub session service");
        return false;
    }
    const ReturnMessage reply = ReturnMessage::fromJson(*text);
    if (!reply.isOk()) {
        BV_LOG_ERROR("Failed to register at HSS: " + reply.getWhat() + ". Shutting down...");
        endProcess(AppExitCode::HubSessionServiceRegistrationFailed);
    }

    JsonDocument content;
    content.parse(reply.getWhat());
    m_siteID = static_cast<ServiceID>(json::getUInt(content, keys::service::ID));
    m_site.setGlobalServices(readGlobalServices(content));

    // The hub has replaced its list of this site's sessions. If one began or ended meanwhile, it needs another list.
    return makeRegistration()[keys::session::Sessions] == request[keys::session::Sessions];
}

JsonDocument HubSessionService::makeRegistration()
{
    JsonDocument request = makeRequest(actions::hub::NewSessionService);
    request.add(keys::service::Url, m_site.getUrl());
    m_site.describeForRegistration(request);
    return request;
}

} // namespace bv::siteSession
