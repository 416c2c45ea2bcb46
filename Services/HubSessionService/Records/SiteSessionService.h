#pragma once

#include "BVCore/Types/UID.h"
#include "HubSessionService/Records/Session.h"

#include <chrono>

namespace bv::hubSession {

/// A registered site session service, with the sessions that it runs and those that still await its confirmation.
class SiteSessionService : public Serializable {
public:
    ServiceID getId() const { return m_id; }
    void setId(ServiceID id) { m_id = id; }
    const std::string& getUrl() const { return m_url; }

    /// The session waits from now on.
    void addIniSession(Session session);

    /// Takes over the waiting sessions of an earlier record of the same site, which cannot know of them yet.
    void adoptIniSessions(const SiteSessionService& earlier);

    /// False when the session is not waiting.
    bool confirmSession(const std::string& sessionId);

    /// Removes and returns the sessions that have waited longer.
    std::list<Session> checkTimedOutIniSessions(std::chrono::milliseconds timeout);

    /// These count waiting and confirmed sessions alike. The first throws std::out_of_range for an unknown one.
    std::string getSessionUser(const std::string& sessionId) const;
    bool hasSession(const std::string& sessionId) const { return findSession(sessionId); }
    uint64_t getSessionCount() const { return m_sessions.size() + m_iniSessions.size(); }
    std::list<std::string> getSessionIds() const;
    /// True for a confirmed session, and for one that has waited less than `window`.
    bool isSessionRecent(const std::string& sessionId, std::chrono::milliseconds window) const;
    void removeSession(const std::string& sessionId);

    /// Pings the site, and logs a warning when it fails.
    bool isAlive() const;

    HSSDebugInfo::SSSData getDebugData() const;

    void addToJsonObject(JsonValue& object, JsonAllocator& allocator) const override;

    /// Waiting sessions wait from now on, because the times of another machine's steady clock mean nothing here.
    void setFromJsonObject(const ConstJsonObject& object) override;

private:
    friend struct json::FieldTable<SiteSessionService>;

    struct WaitingSession {
        std::chrono::steady_clock::time_point placed;
        Session session;

        const std::string& getId() const { return session.getId(); }
    };

    const Session* findSession(const std::string& sessionId) const;

    ServiceID m_id = 0;
    std::string m_url;
    std::list<Session> m_sessions;
    std::list<WaitingSession> m_iniSessions;
};

} // namespace bv::hubSession
