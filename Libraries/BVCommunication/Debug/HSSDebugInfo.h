#pragma once

#include "BVCommunication/Export.h"
#include "BVCore/Json/Serializable.h"

#include <cstdint>
#include <list>
#include <string>

namespace bv {

/// The hub session service's answer to "Debug.Info.Get".
class BV_COMMUNICATION_EXPORT HSSDebugInfo : public Serializable {
public:
    struct SessionData {
        std::string sessionId;
        std::string userName;
        std::list<std::string> flags;
    };

    /// A site session service.
    struct SSSData {
        uint16_t id = 0;
        std::string url;
        std::list<SessionData> activeSessions;
        std::list<SessionData> initializingSessions;
    };

    /// A session's ID, and that of the site session service on which it was placed.
    using Placement = std::pair<std::string, uint16_t>;

    void addToJsonObject(JsonValue& object, JsonAllocator& allocator) const override;
    void setFromJsonObject(const ConstJsonObject& object) override;

    const std::string& getUrl() const { return m_url; }
    void setUrl(std::string url) { m_url = std::move(url); }

    const std::string& getDatabaseUrl() const { return m_databaseUrl; }
    void setDatabaseUrl(std::string url) { m_databaseUrl = std::move(url); }

    const std::string& getAuthorizationUrl() const { return m_authorizationUrl; }
    void setAuthorizationUrl(std::string url) { m_authorizationUrl = std::move(url); }

    const std::string& getHubDirectoryUrl() const { return m_hubDirectoryUrl; }
    void setHubDirectoryUrl(std::string url) { m_hubDirectoryUrl = std::move(url); }

    const std::string& getShelfUrl() const { return m_shelfUrl; }
    void setShelfUrl(std::string url) { m_shelfUrl = std::move(url); }

    bool isWorkerRunning() const { return m_workerRunning; }
    void setWorkerRunning(bool value) { m_workerRunning = value; }

    const std::list<Placement>& getSessionToSssList() const { return m_sessionToSssList; }
    void addSessionToSSSEntry(std::string sessionId, uint16_t sssId)
    {
        m_sessionToSssList.emplace_back(std::move(sessionId), sssId);
    }

    const std::list<SSSData>& getSSSList() const { return m_sssList; }
    void addSSS(SSSData site) { m_sssList.push_back(std::move(site)); }

private:
    friend struct json::FieldTable<HSSDebugInfo>;

    std::string m_url;
    std::string m_databaseUrl;
    std::string m_authorizationUrl;
    std::string m_hubDirectoryUrl;
    std::string m_shelfUrl;
    bool m_workerRunning = true;
    std::list<Placement> m_sessionToSssList;
    std::list<SSSData> m_sssList;
};

} // namespace bv
