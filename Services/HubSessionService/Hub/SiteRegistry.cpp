/*
 * Keeps the list of sites that can take sessions. A site registers with its URL and running
 * sessions, receives an ID and the addresses of the central services, and can later ask whether
 * the hub still knows it. The first registration starts two workers: one drops overdue
 * reservations, the other pings the sites and drops those that don't answer. Adding and removing a
 * site also updates the index from session to site, so that each placement names a registered
 * site.
 */
#include "BVCommunication/Actions/Hub.h"
#include "BVCommunication/Actions/Service.h"
#include "BVCommunication/Hosting/Housekeeping.h"
#include "BVCommunication/Logging/ServiceLogNotifier.h"
#include "BVCore/Json/Json.h"
#include "BVCore/Logging/Log.h"
#include "BVSystem/Exceptions/Exception.h"
#include "HubSessionService/Hub/HubSessionService.h"

#include <algorithm>

namespace bv::hubSession {
namespace {

// Given to the health check when it is created and returned after each run, both times through
// scaledPeriod.
constexpr std::chrono::seconds HealthCheckPeriod(60);

/// A restarted hub gets back from its sites the addresses that were announced to its predecessor.
void adoptUrl(std::string& url, const JsonDocument& registration, const char* key)
{
    if (url.empty() && json::isString(registration, key))
        url = json::getString(registration, key);
}

} // namespace

ReturnMessage HubSessionService::handleRegisterSessionService(JsonDocument& request)
{
    SiteSessionService site;
    site.setFromJsonObject(request.getConstObject());
    if (site.getUrl().empty())
        return ReturnMessage::failed("Failed to attach service information");

    // Comes before the lock because addSessionService takes the same mutex, and a std::mutex must
    // not be locked twice by one thread.
    const ServiceID id = addSessionService(std::move(site));
    const std::lock_guard lock(m_registryMutex);
    adoptUrl(m_hubDirectoryUrl, request, keys::hub::HubDirectoryUrl);
    adoptUrl(m_shelfUrl, request, keys::hub::ShelfUrl);
    // Tested under the mutex and true only once, so later registrations don't start the workers
    // again.
    if (!m_healthCheck) {
        m_confirmationWatch.emplace("HubSessionService::workerSessionIni", [this] { return workerSessionIni(); });
        m_healthCheck.emplace(
            "HubSessionService::workerHealthCheck", [this] { return workerHealthCheck(); },
            scaledPeriod(HealthCheckPeriod));
    }

    JsonDocument reply;
    reply.add(keys::service::ID, id)
        .add(keys::hub::DatabaseUrl, m_databaseUrl)
        .add(keys::hub::ServiceAuthUrl, m_authorizationUrl);
    // An address that is still unknown is left out instead of being sent empty.
    if (!m_hubDirectoryUrl.empty())
        reply.add(keys::hub::HubDirectoryUrl, m_hubDirectoryUrl);
    if (!m_shelfUrl.empty())
        reply.add(keys::hub::ShelfUrl, m_shelfUrl);
    reply.add(keys::hub::LoggerUrl, ServiceLogNotifier::instance().loggingServiceURL());
    addLogFlags(reply, keys::hub::LogFlags);
    return {ReturnMessage::Ok, reply};
}

ReturnMessage HubSessionService::handleCheckSessionServiceRegistered(JsonDocument& request)
{
    const std::lock_guard lock(m_registryMutex);
    const auto site = m_siteSessionServices.find(static_cast<ServiceID>(json::getUInt(request, keys::service::ID)));
    // The ID alone proves nothing: a restarted hub counts from 1 again and may have given the same
    // number to another site. Only ID and URL together identify the registration.
    const bool isKnown =
        site != m_siteSessionServices.end() && site->second.getUrl() == json::getString(request, keys::service::Url);
    return isKnown ? ReturnMessage::True : ReturnMessage::False;
}

ServiceID HubSessionService::addSessionService(SiteSessionService site)
{
    const std::lock_guard lock(m_registryMutex);
    const auto earlier = std::ranges::find(m_siteSessionServices, site.getUrl(),
                                           [](const auto& entry) { return entry.second.getUrl(); });
    // A site that registers again under its URL keeps its ID, so the number that others hold for
    // it stays valid.
    const ServiceID id = earlier != m_siteSessionServices.end() ? earlier->first : takeFreeId();
    if (earlier != m_siteSessionServices.end()) {
        BV_LOG_WARNING("SSS with given url already registered, replacing data. { \"Sss.Url\": \"" + site.getUrl() +
                       "\" }");
        // Must precede the removal, which destroys the earlier record. Without it, sessions
        // reserved at this site but not yet confirmed would be lost.
        site.adoptIniSessions(earlier->second);
        removeSessionService(id);
    }

    site.setId(id);
    BV_LOG_DETAILED("New SSS registered. { \"ID\": " << id << ", \"URL\": \"" << site.getUrl() << "\" }");
    for (const std::string& sessionId : site.getSessionIds()) {
        BV_LOG_DETAILED("Adding already running session: \"" + sessionId + '"');
        // The latest registration wins. If the session was placed at site 2 and site 3 now reports
        // it, the exchange writes 3 into the index and returns 2, whose record then gives the
        // session up.
        const auto [placement, isNew] = m_sessionToSss.try_emplace(sessionId, id);
        if (placement->second != id)
            m_siteSessionServices.at(std::exchange(placement->second, id)).removeSession(sessionId);
    }
    // Stored last, because the move empties the object whose sessions the loop reads.
    m_siteSessionServices.emplace(id, std::move(site));
    return id;
}

/// The caller holds the registry's mutex, here and for takeFreeId.
void HubSessionService::removeSessionService(ServiceID id)
{
    // The placements go first, since the cleaning of the closing marks below keeps just those
    // whose session is still placed.
    std::erase_if(m_sessionToSss, [id](const auto& placement) { return placement.second == id; });
    m_siteSessionServices.erase(id);
    std::erase_if(m_closingSessions,
                  [this](const std::string& sessionId) { return !m_sessionToSss.contains(sessionId); });
    // Losing its site also ends a closing session, so a creation that waits for it can go on.
    m_sessionRemoved.notify_all();
}

ServiceID HubSessionService::takeFreeId()
{
    // As 0 is never given out, this many sites use up every ID, and the search below would find no
    // end.
    if (m_siteSessionServices.size() == std::numeric_limits<ServiceID>::max())
        throw OutOfBoundsException("No free ID available");
    // The counter moves on rather than restarting, so the number of a dropped site is not handed
    // out again at once. After an overflow, 0 is skipped because it stands for a site without an
    // ID.
    ServiceID id = ++m_sssIdCounter;
    while (id == 0 || m_siteSessionServices.contains(id))
        ++id;
    return id;
}

std::vector<SiteSessionService> HubSessionService::copySites()
{
    const std::lock_guard lock(m_registryMutex);
    std::vector<SiteSessionService> sites;
    for (const auto& [id, site] : m_siteSessionServices)
        sites.push_back(site);
    return sites;
}

/// A site that is dropped although it lives finds out with its next own check, and registers again.
PeriodicTask::Pause HubSessionService::workerHealthCheck()
{
    // The pings go to a copy without the mutex, so a slow site holds up nobody who needs the
    // registry. The mutex is taken only for each removal.
    for (const SiteSessionService& site : copySites()) {
        BV_LOG_DETAILED("Performing health check for SSS (url = " + site.getUrl() + ')');
        if (!site.isAlive()) {
            const std::lock_guard lock(m_registryMutex);
            removeSessionService(site.getId());
        }
    }
    return scaledPeriod(HealthCheckPeriod);
}

} // namespace bv::hubSession
