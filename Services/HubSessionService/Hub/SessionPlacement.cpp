/*
 * Decides which site gets a new session and keeps a project locked until that session has ended. A
 * session is reserved at the least loaded site, confirmed by that site, marked as closing when its
 * shutdown begins, and forgotten when its end is reported or its confirmation is overdue. The
 * index from session to site and the site's own record must change together under the registry's
 * mutex. Creation may wait for a closing session, which works because the reports of sites are
 * dispatched without waiting for the running action.
 */
#include "BVCommunication/Actions/Service.h"
#include "BVCommunication/Actions/Session.h"
#include "BVCommunication/Hosting/Housekeeping.h"
#include "BVCommunication/Hosting/SessionAccess.h"
#include "BVCore/Json/Json.h"
#include "BVCore/Logging/Log.h"
#include "BVSystem/Machine/OperatingSystem.h"
#include "BVSystem/Text/NumberText.h"
#include "HubSessionService/Hub/HubSessionService.h"

#include <algorithm>

namespace bv::hubSession {
namespace {

// A reservation older than this is dropped by workerSessionIni, which unlocks its project. Until
// then it still locks the project and counts for its user.
constexpr std::chrono::seconds ConfirmationLimit(150);
/// A client sends step 2 right after step 1, so a reservation that no site session has followed by then starts nothing
/// and holds no place among all sessions: step 1 alone, re-sent, would take them from everybody else.
constexpr std::chrono::seconds UnconfirmedPlaceLimit(10);
// Returned by workerSessionIni as its pause, so an overdue reservation is noticed about half a
// second late at worst. Unlike the limits around it, it is not passed through scaledPeriod.
constexpr std::chrono::milliseconds ConfirmationWatchPeriod(500);
/// Long enough for the services of a session to end, and for the site directory to end those that hang.
constexpr std::chrono::seconds ClosingLimit(60);
constexpr char StillClosing[] = "The project is still being closed. Please try again in a moment.";

/// Each session starts a process for every service of its type, so one account must not start them without end, and
/// accounts cost nothing, so neither must all together.
constexpr size_t DefaultSessionsPerUser = 5;
// A quarter of this, 16, is kept for users without a session, so with the default a user who has
// one is refused from 48 on.
constexpr size_t DefaultSessionsInAll = 64;

// Zero is rejected like text that is no number, because a limit of 0 would make every request
// count as too many. An empty setting gives the fallback without a warning.
size_t readSessionLimit(const char* setting, size_t fallback)
{
    const std::string text = OperatingSystem::getEnvironmentVariableString(setting);
    const std::optional<size_t> value = NumberText::parse<size_t>(text);
    if (value && *value > 0)
        return *value;
    if (!text.empty())
        BV_LOG_WARNING(setting << " is not a whole number above 0: \"" << text << "\". It is " << fallback << '.');
    return fallback;
}

size_t getSessionsPerUser()
{
    // Read once, at the first request that gets as far as the limits. A changed environment
    // variable has no effect before the next start.
    static const size_t limit = readSessionLimit("BRAVINE_SESSIONS_PER_USER", DefaultSessionsPerUser);
    return limit;
}

size_t getSessionsInAll()
{
    static const size_t limit = readSessionLimit("BRAVINE_SESSIONS_IN_ALL", DefaultSessionsInAll);
    return limit;
}

/// What is locked: a project can be renamed while it is open, but it keeps its collection.
std::string_view collectionOf(std::string_view sessionId)
{
    // The part after the last colon: "a:b:c" gives "c". Without a colon, rfind returns npos, and
    // adding 1 wraps it to 0, so the whole ID is compared. The result points into the argument and
    // must not outlive it.
    return sessionId.substr(sessionId.rfind(':') + 1);
}

} // namespace

// Authorizes the request, waits if the project is just being closed, refuses if it is open or a
// limit is reached, and then reserves a place. The reply carries the URL of the chosen site.
// Everything from the search to the reservation happens under one lock, apart from the wait, so no
// other thread can change the counts in between.
ReturnMessage HubSessionService::handleCreateSession(JsonDocument& request)
{
    // Comes before the lock, so that sites and workers can use the registry while the
    // authorization is going on.
    authorizeSession(m_authorizationUrl, request);
    const Session session(json::getString(request, keys::session::ID),
                          json::getString(request, keys::session::UserName));

    std::unique_lock lock(m_registryMutex);
    // Compares every placement, since the map is ordered by the full ID and a renamed project
    // would not be found by its key. It is a lambda because the search must be repeated after a
    // wait.
    const auto findOpen = [&] {
        return std::ranges::find(m_sessionToSss, collectionOf(session.getId()),
                                 [](const auto& placement) { return collectionOf(placement.first); });
    };
    auto open = findOpen();
    // The ID is copied because the end of the session erases the entry that the iterator points
    // to, while the wait still compares with it.
    if (open != m_sessionToSss.end() && m_closingSessions.contains(open->first)) {
        // Whoever closed it, or another user, may open the project as soon as its services have ended.
        const std::string closing = open->first;
        if (!awaitEndOfClosingSession(lock, closing)) {
            BV_LOG_WARNING("Session is still closing. Session: \"" << session.getId() << '"');
            return ReturnMessage::failed(StillClosing);
        }
        // The mutex was released during the wait, so the old iterator is invalid and the registry
        // may have changed. Only a new search tells whether the project is free.
        open = findOpen();
    }
    if (open != m_sessionToSss.end()) {
        // Both lookups throw if the index names a site or session that has no record, so this
        // relies on the two being kept in step.
        const bool isSameUser =
            m_siteSessionServices.at(open->second).getSessionUser(open->first) == session.getUserName();
        BV_LOG_WARNING("Session already opened by " << (isSameUser ? "same" : "other") << " user. Session: \""
                                                    << session.getId() << '"');
        return ReturnMessage::failed(isSameUser ? "Session already open in another instance"
                                                : "Session open by other user");
    }

    // Those that are still closing count too: their processes are still there.
    size_t sessionsInAll = 0;
    // Counts differ on purpose: a reservation that is unconfirmed after 10 seconds no longer takes
    // a place among all sessions, but it still counts for its user until it is dropped.
    size_t sessionsOfUser = 0;
    for (const auto& [id, siteId] : m_sessionToSss) {
        // getSessionUser throws for a session that the site does not have, so hasSession has to be
        // asked first.
        if (const SiteSessionService& site = m_siteSessionServices.at(siteId); site.hasSession(id)) {
            // Adds 1 or 0. Confirmed sessions are always recent, and waiting ones only within the
            // window.
            sessionsInAll += site.isSessionRecent(id, scaledPeriod(UnconfirmedPlaceLimit));
            sessionsOfUser += site.getSessionUser(id) == session.getUserName();
        }
    }
    // The last quarter of the places is kept for users who hold none, so that a few accounts cannot take them all.
    const size_t placesForFirstSessions = getSessionsInAll() / 4;
    if (sessionsOfUser >= getSessionsPerUser()) {
        BV_LOG_WARNING("Too many sessions of user \"" << session.getUserName() << "\": " << sessionsOfUser);
        return ReturnMessage::failed("You have as many projects open as one user may have at once (" +
                                     std::to_string(sessionsOfUser) + "). Please close one of them first.");
    }
    if (sessionsInAll >= getSessionsInAll()) {
        BV_LOG_WARNING("Too many sessions in all: " << sessionsInAll);
        return ReturnMessage::failed("The installation has as many projects open as it may have at once (" +
                                     std::to_string(sessionsInAll) + "). Please try again later.");
    }
    // With 64 places, 16 are kept: a user with one session passes at 47 sessions in all, since 47
    // + 16 is 63, and is refused at 48. A user with none passes up to 63. A limit below 4 gives 0
    // kept places, so the check above has already covered it.
    if (sessionsOfUser > 0 && sessionsInAll + placesForFirstSessions >= getSessionsInAll()) {
        BV_LOG_WARNING("Sessions in all: " << sessionsInAll << ", the rest kept for users without one. User: \""
                                           << session.getUserName() << '"');
        return ReturnMessage::failed("The installation is nearly full, and its last places are kept for users who "
                                     "have no project open. Please close one of yours or try again later.");
    }

    // Among equally loaded sites the first in the map wins, which is the one with the lowest ID.
    // Without any registered site the result is end().
    const auto leastLoaded = std::ranges::min_element(m_siteSessionServices, {},
                                                      [](const auto& entry) { return entry.second.getSessionCount(); });
    if (leastLoaded == m_siteSessionServices.end()) {
        constexpr char text[] = "Failed to determine least loaded SSS";
        BV_LOG_ERROR(text);
        return ReturnMessage::failed(text);
    }

    SiteSessionService& site = leastLoaded->second;
    BV_LOG_DETAILED("SSS determined { \"URL\": \"" << site.getUrl() << "\", \"ID\": " << site.getId()
                                                   << ", \"Session\": \"" << session.getId() << "\" }");
    // The index entry locks the project, and the waiting entry added below starts the time limit
    // for the confirmation. Both have to be made before the mutex is released, or the session
    // would be looked up in a site that does not know it.
    m_sessionToSss[session.getId()] = site.getId();
    // A closing mark left under this ID would make the next request wait for the new session to
    // end.
    m_closingSessions.erase(session.getId());
    site.addIniSession(session);
    return ReturnMessage::ok(site.getUrl());
}

// Moves a reserved session to the confirmed ones of its site. The site that asks must be the one
// chosen for the session and must name the user it was reserved for. Each refusal leaves the
// registry as it was.
ReturnMessage HubSessionService::handleConfirmSession(JsonDocument& request)
{
    const std::string sessionId = json::getString(request, keys::session::ID);
    const std::string userName = json::getString(request, keys::session::UserName);
    const auto siteId = static_cast<ServiceID>(json::getUInt(request, keys::service::ID));
    BV_LOG_DETAILED("Confirming session... { \"Session\": \"" << sessionId << "\", \"User\": \"" << userName
                                                              << "\", \"SSS\": " << siteId << " }");

    // The site receives only the reason, while the details, such as the registered user, go to the
    // log.
    const auto refuse = [](const std::string& reason, const std::string& details = {}) {
        BV_LOG_ERROR(reason + details);
        return ReturnMessage::failed(reason);
    };

    const std::lock_guard lock(m_registryMutex);
    SiteSessionService* const site = getSssFromSessionId(sessionId);
    if (!site)
        return refuse("Session was not registered before.");
    // Catches a site that asks for a session placed elsewhere: if the index says 3 and the request
    // says 2, it is refused.
    if (site->getId() != siteId) {
        return refuse("Session registered at different SSS.", " Registered at (" + std::to_string(site->getId()) +
                                                                  "), confirmation requested by (" +
                                                                  std::to_string(siteId) + ").");
    }
    // Has to come before the user is compared, because getSessionUser throws for an unknown
    // session.
    if (!site->hasSession(sessionId))
        return refuse("Session not found in SSS.");
    if (const std::string registeredUser = site->getSessionUser(sessionId); registeredUser != userName) {
        return refuse("Session user mismatch.",
                      " Registered for \"" + registeredUser + "\", confirmation requested by \"" + userName + "\".");
    }
    // Fails if the session is no longer waiting, so a second confirmation of the same session is
    // refused.
    if (!site->confirmSession(sessionId))
        return refuse("Session confirmation failed.");
    return ReturnMessage::ok();
}

ReturnMessage HubSessionService::handleCheckProjectOpen(JsonDocument& request)
{
    // Who has a project open is told only to those who may open it themselves. The project is found by its
    // collection, which stays when it is renamed.
    const std::string projectSession =
        authorizeProject(m_authorizationUrl, json::getString(request, keys::session::ProjectName), request);

    const std::lock_guard lock(m_registryMutex);
    // The first match is enough, as a project has at most one session. The answer is True with the
    // name of the user who holds it, or False if no placement has the collection.
    for (const auto& [sessionId, siteId] : m_sessionToSss) {
        if (collectionOf(sessionId) != collectionOf(projectSession))
            continue;
        ReturnMessage reply(ReturnMessage::True, m_siteSessionServices.at(siteId).getSessionUser(sessionId));
        // A client waits for a closing session to end rather than tell its user that the project is taken.
        if (m_closingSessions.contains(sessionId))
            reply.getValues().addData(keys::session::Closing, true);
        return reply;
    }
    return ReturnMessage::False;
}

// Ends a session in three steps: check the sender and build the report under the lock, send it to
// the directory without the lock, then remove the session under the lock again. A session that is
// not registered gets an ok, so a site may repeat its report.
ReturnMessage HubSessionService::handleShutdownSession(JsonDocument& request)
{
    const std::string sessionId = json::getString(request, keys::session::ID);
    const auto senderId = static_cast<ServiceID>(json::getUInt(request, keys::service::ID));

    std::unique_lock lock(m_registryMutex);
    if (SiteSessionService* const site = getSssFromSessionId(sessionId)) {
        if (site->getId() != senderId) {
            BV_LOG_ERROR("Session \"" << sessionId << "\" is held by SSS " << site->getId() << ", not by " << senderId);
            return ReturnMessage::failed("Session registered at different SSS.");
        }
        // What the report needs is copied while the mutex is held. The pointer to the site must
        // not be used after the unlock, because the health check may drop that site meanwhile.
        JsonDocument report = makeRequest(actions::session::ShutdownCompleted);
        report.add(keys::session::ID, sessionId).add(keys::session::SessionServiceUrl, site->getUrl());
        const std::string directoryUrl = m_hubDirectoryUrl;

        // The project stays locked meanwhile, or the report could hit its next session.
        lock.unlock();
        // A failed delivery is only logged. The session is removed all the same, or its project
        // would stay locked.
        if (!executeRequest(directoryUrl, report))
            BV_LOG_ERROR("Failed to send message to Hub Directory Service (url = " + directoryUrl + ')');
        lock.lock();

        // Looked up anew, since the session may have been dropped or moved to another site during
        // the request. It is removed only if the sender still holds it.
        if (SiteSessionService* const holder = getSssFromSessionId(sessionId); holder && holder->getId() == senderId) {
            holder->removeSession(sessionId);
            forgetSession(sessionId);
        }
    }
    BV_LOG_DETAILED("Session was closed (ID = \"" + sessionId + "\")");
    return ReturnMessage::ok();
}

// Marks the session but leaves it registered, so its project stays locked. From then on
// handleCreateSession waits for its end instead of refusing at once, and handleCheckProjectOpen
// adds the closing flag.
ReturnMessage HubSessionService::handleSessionClosing(JsonDocument& request)
{
    const std::string sessionId = json::getString(request, keys::session::ID);
    const auto senderId = static_cast<ServiceID>(json::getUInt(request, keys::service::ID));

    const std::lock_guard lock(m_registryMutex);
    const SiteSessionService* const site = getSssFromSessionId(sessionId);
    // A session that is not registered, or no longer, has nothing to lock.
    if (!site)
        return ReturnMessage::ok();
    if (site->getId() != senderId) {
        BV_LOG_ERROR("Session \"" << sessionId << "\" is held by SSS " << site->getId() << ", not by " << senderId);
        return ReturnMessage::failed("Session registered at different SSS.");
    }
    BV_LOG_DETAILED("Session is closing (ID = \"" + sessionId + "\")");
    // A repeated report changes nothing, as the set holds an ID once.
    m_closingSessions.insert(sessionId);
    return ReturnMessage::ok();
}

// Returns true as soon as the session has left the index and false if it is still there at the
// limit. The condition is checked with the mutex held, before waiting and after each wake-up, so
// the end of another session, which notifies too, does not end the wait.
bool HubSessionService::awaitEndOfClosingSession(std::unique_lock<std::mutex>& lock, const std::string& sessionId)
{
    BV_LOG_DETAILED("Waiting for the end of a closing session. Session: \"" + sessionId + '"');
    return m_sessionRemoved.wait_for(lock, scaledPeriod(ClosingLimit),
                                     [&] { return !m_sessionToSss.contains(sessionId); });
}

// Clears the index and the closing mark, but not the site's record. The caller has to remove the
// session there as well, as both callers do beforehand.
void HubSessionService::forgetSession(const std::string& sessionId)
{
    m_sessionToSss.erase(sessionId);
    m_closingSessions.erase(sessionId);
    m_sessionRemoved.notify_all();
}

// The pointer is good only while the caller holds the mutex, since a site can be dropped once it
// is released. A placement whose site is missing makes at() throw, so sites are removed only
// together with their placements.
SiteSessionService* HubSessionService::getSssFromSessionId(const std::string& sessionId)
{
    const auto placement = m_sessionToSss.find(sessionId);
    return placement != m_sessionToSss.end() ? &m_siteSessionServices.at(placement->second) : nullptr;
}

PeriodicTask::Pause HubSessionService::workerSessionIni()
{
    const std::lock_guard lock(m_registryMutex);
    for (auto& [id, site] : m_siteSessionServices) {
        // The site has already taken the overdue sessions out of its waiting list and returns
        // copies. Forgetting them changes the index and the closing marks, not the map that the
        // outer loop walks through.
        for (const Session& session : site.checkTimedOutIniSessions(scaledPeriod(ConfirmationLimit))) {
            BV_LOG_ERROR("Session timed out while wating for SSS confirmation. Unlocking session. Session: \"" +
                         session.getId() + '"');
            forgetSession(session.getId());
        }
    }
    return ConfirmationWatchPeriod;
}

} // namespace bv::hubSession
