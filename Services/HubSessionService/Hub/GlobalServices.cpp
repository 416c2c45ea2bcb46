#include "BVCommunication/Actions/Hub.h"
#include "BVCommunication/Actions/Logger.h"
#include "BVCommunication/Hosting/Housekeeping.h"
#include "BVCommunication/Logging/ServiceLogNotifier.h"
#include "BVCore/Json/Json.h"
#include "BVCore/Logging/Log.h"
#include "HubSessionService/Hub/HubSessionService.h"

namespace bv::hubSession {
namespace {

/// Logs that a site was not reached, and returns the text for the reply.
std::string reportUnreachableSite(const std::string& url)
{
    BV_LOG_ERROR("Failed to send message to Site Session Service (url = " + url + ')');
    return "Failed to send message to Site Session Service { \"Sss.Url\": \"" + url + "\" }";
}

} // namespace

ReturnMessage HubSessionService::handleNewHubDirectoryService(JsonDocument& request)
{
    const auto refuse = [](const std::string& reason) {
        BV_LOG_ERROR(reason);
        return ReturnMessage::failed(reason);
    };

    const std::string key = keys::hub::HubDirectoryUrl;
    if (!json::exists(request, key))
        return refuse("Missing \"" + key + "\" member");
    if (!json::isString(request, key))
        return refuse("Member \"" + key + "\" is not a string");

    if (!m_hubDirectoryUrl.empty())
        BV_LOG_DETAILED("Removing old Hub Directory Service (url = " + m_hubDirectoryUrl + ')');
    {
        const std::lock_guard lock(m_registryMutex);
        m_hubDirectoryUrl = json::getString(request, key);
    }
    BV_LOG_DETAILED("Set new Hub Directory Service (url = " + m_hubDirectoryUrl + ')');

    JsonDocument announcement = makeRequest(actions::hub::NewHubDirectoryService);
    announcement.add(key, m_hubDirectoryUrl);
    for (const SiteSessionService& site : copySites()) {
        const std::optional<std::string> text = executeRequest(site.getUrl(), announcement);
        if (!text)
            return ReturnMessage::failed(reportUnreachableSite(site.getUrl()));
        if (const ReturnMessage reply = ReturnMessage::fromJson(*text); !reply.isOk())
            return refuse("Error response from SSS { \"Sss.Url\": \"" + site.getUrl() + "\", \"Error\": \"" +
                          reply.getWhat() + "\" }");
    }
    return ReturnMessage::ok();
}

ReturnMessage HubSessionService::handleRegisterShelfService(JsonDocument& request)
{
    const std::string url = json::getString(request, keys::hub::ShelfUrl);
    // Without an address there is nothing to announce, and the sites would lose the one they know.
    if (url.empty())
        return ReturnMessage::failed("ShelfService Url is already registered");
    // A shelf that restarts registers again under its URL, which the sites know already.
    if (url == m_shelfUrl) {
        JsonDocument known;
        known.add(keys::hub::ServiceDbUrl, m_databaseUrl).add(keys::hub::ServiceAuthUrl, m_authorizationUrl);
        return {ReturnMessage::Ok, known};
    }

    JsonDocument announcement = makeRequest(actions::hub::NewShelfService);
    announcement.add(keys::hub::ShelfUrl, url);
    for (const SiteSessionService& site : copySites()) {
        const std::optional<std::string> text = executeRequest(site.getUrl(), announcement);
        if (!text)
            return ReturnMessage::retry(reportUnreachableSite(site.getUrl()));
        if (const ReturnMessage reply = ReturnMessage::fromJson(*text); !reply.isOk())
            BV_LOG_WARNING("Invalid response from SSS { \"Url\": \"" + site.getUrl() + "\", \"Response\": \"" +
                           reply.getWhat() + "\" }");
    }
    m_shelfUrl = url;

    JsonDocument reply;
    reply.add(keys::hub::ServiceDbUrl, m_databaseUrl).add(keys::hub::ServiceAuthUrl, m_authorizationUrl);
    return {ReturnMessage::Ok, reply};
}

ReturnMessage HubSessionService::handleGetGlobalServicesUrl()
{
    JsonDocument reply;
    reply.add(keys::hub::ServiceDbUrl, m_databaseUrl)
        .add(keys::hub::ServiceAuthUrl, m_authorizationUrl)
        .add(keys::hub::ServiceHdsUrl, m_hubDirectoryUrl);
    addLogFlags(reply, keys::hub::LogFlags);
    reply.add(keys::hub::LoggerUrl, ServiceLogNotifier::instance().loggingServiceURL());
    return {ReturnMessage::Ok, reply};
}

void HubSessionService::handleSetGlobalLogFlags(JsonDocument& request)
{
    applyLogFlags(request, keys::logger::Flags);
    JsonDocument forward = makeRequest(actions::logger::SetGlobal);
    addLogFlags(forward, keys::logger::Flags);

    const auto passOn = [&](const char* name, const std::string& url) {
        if (!executeRequest(url, forward))
            BV_LOG_ERROR("Failed to send message to " << name << " at \"" << url << '"');
    };
    for (const SiteSessionService& site : copySites())
        passOn("SSS", site.getUrl());
    passOn("HDS", m_hubDirectoryUrl);
    passOn("Authorization Service", m_authorizationUrl);
    if (const std::string loggerUrl = ServiceLogNotifier::instance().loggingServiceURL(); !loggerUrl.empty())
        passOn("Logging Service", loggerUrl);
}

} // namespace bv::hubSession
