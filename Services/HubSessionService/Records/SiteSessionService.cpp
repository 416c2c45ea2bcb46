/*
 * Holds what the hub knows of one site: its ID, its URL and two lists of sessions, those waiting
 * for confirmation and those confirmed. A session enters the waiting list with the time of its
 * placement, and then it is confirmed, times out or is removed. The record has no lock of its own,
 * so the hub guards the registered ones with its registry mutex and pings copies. The same fields
 * are read from a site's registration and written as JSON through one table.
 */
#include "HubSessionService/Records/SiteSessionService.h"

#include "BVCommunication/Actions/Common.h"
#include "BVCommunication/Actions/Hub.h"
#include "BVCommunication/Actions/Service.h"
#include "BVCommunication/Actions/Session.h"
#include "BVCommunication/Hosting/Housekeeping.h"
#include "BVCore/Json/Json.h"
#include "BVCore/Logging/Log.h"

#include <algorithm>

namespace bv::hubSession {
namespace {

constexpr char PlacementTimeKey[] = "T";
constexpr char WaitingSessionKey[] = "S";

Session readSession(const ConstJsonObject& object)
{
    Session session;
    session.setFromJsonObject(object);
    return session;
}

} // namespace
} // namespace bv::hubSession

using bv::hubSession::SiteSessionService;

template <>
struct bv::json::FieldTable<SiteSessionService> {
    using Waiting = std::list<SiteSessionService::WaitingSession>;
    static constexpr std::tuple fields{
        FieldIfPresent{keys::service::ID, &SiteSessionService::m_id},
        Field{keys::service::Url, &SiteSessionService::m_url},
        Field{keys::session::Sessions, &SiteSessionService::m_sessions},
        CustomField{keys::hub::WaitingSessions, &SiteSessionService::m_iniSessions,
                    [](Writer& writer, const char* key, const Waiting& sessions) {
                        // The time is the count of a steady clock, which is no time of day and can
                        // be compared only with times of the same clock.
                        writer.addObjects(key, sessions, [](Writer& entry, const auto& waiting) {
                            entry
                                .add(hubSession::PlacementTimeKey,
                                     std::chrono::nanoseconds(waiting.placed.time_since_epoch()).count())
                                .add(hubSession::WaitingSessionKey, waiting.session);
                        });
                    },
                    [](const ConstJsonObject& object, const char* key, Waiting& sessions) {
                        // The stored time is not read back, because a steady clock of another
                        // process or start has no relation to this one. Each waiting session
                        // starts its limit anew when it is read.
                        sessions.clear();
                        for (const ConstJsonObject& entry : getObjectList(object, key))
                            sessions.push_back(
                                {std::chrono::steady_clock::now(),
                                 hubSession::readSession(getObject(entry, hubSession::WaitingSessionKey))});
                    }}};
};

namespace bv::hubSession {

void SiteSessionService::addIniSession(Session session)
{
    // The steady clock is not affected when the system time is set, so a reservation neither
    // expires early nor lasts longer.
    m_iniSessions.push_back({std::chrono::steady_clock::now(), std::move(session)});
}

// Called on the new record of a site that registers again. Sessions the site already reports are
// skipped, so none is listed twice, and the others keep their placement time, so registering again
// doesn't prolong their limit.
void SiteSessionService::adoptIniSessions(const SiteSessionService& earlier)
{
    for (const WaitingSession& waiting : earlier.m_iniSessions) {
        if (!hasSession(waiting.getId()))
            m_iniSessions.push_back(waiting);
    }
}

// Returns false if the session is not waiting, which includes one that is already confirmed.
bool SiteSessionService::confirmSession(const std::string& sessionId)
{
    const auto waiting = std::ranges::find(m_iniSessions, sessionId, &WaitingSession::getId);
    if (waiting == m_iniSessions.end()) {
        BV_LOG_ERROR("Session not found in initialize list. Session id: \"" + sessionId + '"');
        return false;
    }
    BV_LOG_DETAILED("Session confirmed. Id: \"" + sessionId + '"');
    // Copied before the erase, which invalidates the iterator.
    m_sessions.push_back(waiting->session);
    m_iniSessions.erase(waiting);
    return true;
}

// Removes the overdue sessions from the waiting list and returns them, so that the caller can
// clear its index too. Confirmed sessions never time out.
std::list<Session> SiteSessionService::checkTimedOutIniSessions(std::chrono::milliseconds timeout)
{
    std::list<Session> timedOut;
    m_iniSessions.remove_if([&, now = std::chrono::steady_clock::now()](const WaitingSession& waiting) {
        // All are measured against one moment. With a limit of 150 seconds, a session that has
        // waited exactly that long stays, and any longer wait removes it.
        if (now - waiting.placed <= timeout)
            return false;
        BV_LOG_DETAILED("Session inintialize timeout. Session id: \"" + waiting.getId() + '"');
        timedOut.push_back(waiting.session);
        return true;
    });
    return timedOut;
}

// Throws for an unknown session instead of returning an empty name, which could be taken for a
// user. Callers make sure beforehand that the session is here.
std::string SiteSessionService::getSessionUser(const std::string& sessionId) const
{
    if (const Session* session = findSession(sessionId))
        return session->getUserName();
    const std::string text = "Session not found. Session Id: \"" + sessionId + '"';
    BV_LOG_ERROR(text);
    throw std::out_of_range(text);
}

// Includes the waiting sessions, so that a registration places them in the index as well.
std::list<std::string> SiteSessionService::getSessionIds() const
{
    std::list<std::string> ids;
    std::ranges::transform(m_iniSessions, std::back_inserter(ids), &WaitingSession::getId);
    std::ranges::transform(m_sessions, std::back_inserter(ids), &Session::getId);
    return ids;
}

// With a window of 10 seconds, a waiting session counts after 9 seconds and no longer after 10. An
// unknown session gives false.
bool SiteSessionService::isSessionRecent(const std::string& sessionId, std::chrono::milliseconds window) const
{
    if (std::ranges::find(m_sessions, sessionId, &Session::getId) != m_sessions.end())
        return true;
    const auto waiting = std::ranges::find(m_iniSessions, sessionId, &WaitingSession::getId);
    return waiting != m_iniSessions.end() && std::chrono::steady_clock::now() - waiting->placed < window;
}

// Looks in both lists, as a session can end before it was confirmed. An unknown ID changes
// nothing.
void SiteSessionService::removeSession(const std::string& sessionId)
{
    const auto hasId = [&](const auto& entry) { return entry.getId() == sessionId; };
    m_iniSessions.remove_if(hasId);
    m_sessions.remove_if(hasId);
}

// The site is alive only if it sends the ping text back. A missing reply is an empty optional,
// which equals no string, so it gives false like a wrong one.
bool SiteSessionService::isAlive() const
{
    const std::optional<std::string> reply = sendPing(m_url);
    if (!reply)
        BV_LOG_WARNING("Ping could not be delivered to SSS (url = " + m_url + ')');
    else if (*reply != actions::Ping)
        BV_LOG_WARNING("Invalid ping response from SSS (url = " + m_url + ')');
    return reply == actions::Ping;
}

HSSDebugInfo::SSSData SiteSessionService::getDebugData() const
{
    HSSDebugInfo::SSSData data{m_id, m_url, {}, {}};
    for (const Session& session : m_sessions)
        data.activeSessions.push_back(session.getDebugData());
    for (const WaitingSession& waiting : m_iniSessions)
        data.initializingSessions.push_back(waiting.session.getDebugData());
    return data;
}

void SiteSessionService::addToJsonObject(JsonValue& object, JsonAllocator& allocator) const
{
    json::writeFields({object, allocator}, *this);
}

void SiteSessionService::setFromJsonObject(const ConstJsonObject& object)
{
    // A site without an ID has none.
    m_id = 0;
    json::readFields(object, *this);
}

// Searches the waiting sessions first, then the confirmed ones, and returns null if neither has
// the ID. The pointer leads into the list and ends with its entry, for a waiting session already
// when it is confirmed.
const Session* SiteSessionService::findSession(const std::string& sessionId) const
{
    const auto waiting = std::ranges::find(m_iniSessions, sessionId, &WaitingSession::getId);
    if (waiting != m_iniSessions.end())
        return &waiting->session;
    const auto confirmed = std::ranges::find(m_sessions, sessionId, &Session::getId);
    return confirmed != m_sessions.end() ? &*confirmed : nullptr;
}

} // namespace bv::hubSession
