#pragma once

#include "BVCommunication/Export.h"
#include "BVCore/Json/Serializable.h"

#include <cstdint>
#include <list>
#include <string>

namespace bv {

/// A site session service's answer to "Debug.Info.Get".
class BV_COMMUNICATION_EXPORT SSSDebugInfo : public Serializable {
public:
    struct ServiceInfo {
        uint16_t id = 0;
        std::string name;
        std::string type;
        std::string url;
        std::string websocketUrl;
        std::string connectedType;
        bool isDebug = false;
        bool isRequested = false;
        bool isAlive = false;
        bool isRunning = false;
        bool isShuttingDown = false;
        bool isHidden = false;
    };

    /// The two passwords are always written as empty texts: the answer goes to any caller, and onto screens.
    struct SessionInfo {
        std::string sessionId;
        std::string sessionType;
        std::string userName;
        std::string projectName;
        std::string collectionName;
        std::string userCollection;
        std::string userCredName;
        std::string userCredPassword;
        std::string dataBaseCredName;
        std::string dataBaseCredPassword;
        bool isHealthCheckRunning = false;
        bool isShuttingDown = false;
        std::list<ServiceInfo> services;
    };

    /// A session type, and the names of the services that it needs.
    using MandatoryServices = std::pair<std::string, std::list<std::string>>;

    /// A session's ID, and whether its shutdown is an emergency.
    using QueuedShutdown = std::pair<std::string, bool>;

    void addToJsonObject(JsonValue& object, JsonAllocator& allocator) const override;
    void setFromJsonObject(const ConstJsonObject& object) override;

    bool getWorkerRunning() const { return m_workerRunning; }
    void setWorkerRunning(bool value) { m_workerRunning = value; }

    const std::string& getURL() const { return m_url; }
    void setURL(std::string url) { m_url = std::move(url); }

    uint16_t getID() const { return m_id; }
    void setID(uint16_t id) { m_id = id; }

    /// The hub session service.
    const std::string& getHSSUrl() const { return m_hssUrl; }
    void setHSSUrl(std::string url) { m_hssUrl = std::move(url); }

    bool getHSSConnected() const { return m_hssConnected; }
    void setHSSConnected(bool value) { m_hssConnected = value; }

    /// The hub directory service.
    const std::string& getHDSUrl() const { return m_hdsUrl; }
    void setHDSUrl(std::string url) { m_hdsUrl = std::move(url); }

    bool getHDSConnected() const { return m_hdsConnected; }
    void setHDSConnected(bool value) { m_hdsConnected = value; }

    /// The credential service.
    const std::string& getAuthUrl() const { return m_authUrl; }
    void setAuthUrl(std::string url) { m_authUrl = std::move(url); }

    const std::string& getDataBaseUrl() const { return m_databaseUrl; }
    void setDataBaseUrl(std::string url) { m_databaseUrl = std::move(url); }

    /// The shelf service.
    const std::string& getSFSUrl() const { return m_shelfUrl; }
    void setSFSUrl(std::string url) { m_shelfUrl = std::move(url); }

    /// The names of the services that are switched to debug mode.
    const std::list<std::string>& getDebugServices() const { return m_debugServices; }
    void setDebugServices(std::list<std::string> list) { m_debugServices = std::move(list); }
    void addDebugService(std::string name) { m_debugServices.push_back(std::move(name)); }

    const std::list<MandatoryServices>& getMandatoryServices() const { return m_mandatoryServices; }
    void addMandatoryService(std::string sessionType, std::list<std::string> names)
    {
        m_mandatoryServices.emplace_back(std::move(sessionType), std::move(names));
    }

    const std::list<QueuedShutdown>& getShutdownQueue() const { return m_shutdownQueue; }
    void setShutdownQueue(std::list<QueuedShutdown> list) { m_shutdownQueue = std::move(list); }
    void addToShutdownQueue(std::string sessionId, bool isEmergency)
    {
        m_shutdownQueue.emplace_back(std::move(sessionId), isEmergency);
    }

    const std::list<std::string>& getShutdownCompletedQueue() const { return m_shutdownCompletedQueue; }
    void setShutdownCompletedQueue(std::list<std::string> list) { m_shutdownCompletedQueue = std::move(list); }
    void addToShutdownCompletedQueue(std::string sessionId)
    {
        m_shutdownCompletedQueue.push_back(std::move(sessionId));
    }

    const std::list<uint16_t>& getBlockedPorts() const { return m_blockedPorts; }
    void setBlockedPorts(std::list<uint16_t> list) { m_blockedPorts = std::move(list); }
    void addBlockedPort(uint16_t port) { m_blockedPorts.push_back(port); }

    const std::list<SessionInfo>& getSessions() const { return m_sessions; }
    void setSessions(std::list<SessionInfo> list) { m_sessions = std::move(list); }
    void addSession(SessionInfo session) { m_sessions.push_back(std::move(session)); }

private:
    friend struct json::FieldTable<SSSDebugInfo>;

    bool m_workerRunning = false;
    std::string m_url;
    uint16_t m_id = 0;
    std::string m_hssUrl;
    bool m_hssConnected = false;
    std::string m_hdsUrl;
    bool m_hdsConnected = false;
    std::string m_authUrl;
    std::string m_databaseUrl;
    std::string m_shelfUrl;
    std::list<std::string> m_debugServices;
    std::list<MandatoryServices> m_mandatoryServices;
    std::list<QueuedShutdown> m_shutdownQueue;
    std::list<std::string> m_shutdownCompletedQueue;
    std::list<uint16_t> m_blockedPorts;
    std::list<SessionInfo> m_sessions;
};

} // namespace bv
