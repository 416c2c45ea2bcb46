#pragma once

#include "BVCommunication/Export.h"
#include "BVCore/Json/Serializable.h"

#include <cstdint>
#include <list>
#include <string>

namespace bv {

/// A site directory service's answer to "Debug.Info.Get".
class BV_COMMUNICATION_EXPORT SDRDebugInfo : public Serializable {
public:
    /// A service that may be started here.
    struct SupportedServiceInfo {
        std::string name;
        std::string type;
        uint32_t maxCrashRestarts = 0;
        uint32_t maxStartupRestarts = 0;
    };

    struct ConfigInfo {
        bool configImported = false;
        std::string launcherPath;
        std::string servicesLibraryPath;
        uint32_t serviceStartWorkerCount = 0;
        uint32_t initializeWorkerCount = 0;
        uint32_t defaultMaxCrashRestarts = 0;
        uint32_t defaultMaxStartupRestarts = 0;
        std::list<SupportedServiceInfo> supportedServices;
    };

    /// A service process.
    struct ServiceInfo {
        uint32_t id = 0;
        std::string name;
        std::string type;
        std::string sessionId;
        std::string sssUrl;
        std::string url;
        std::string websocketUrl;
        uint32_t startCounter = 0;
        uint32_t iniAttempt = 0;
        uint32_t maxCrashRestarts = 0;
        uint32_t maxStartupRestarts = 0;
        bool isShuttingDown = false;
    };

    /// A session, and the site session service that owns it.
    struct SessionInfo {
        std::string sessionId;
        std::string sssUrl;
    };

    /// A session with its running services.
    using AliveSession = std::pair<SessionInfo, std::list<ServiceInfo>>;

    void addToJsonObject(JsonValue& object, JsonAllocator& allocator) const override;
    void setFromJsonObject(const ConstJsonObject& object) override;

    const std::string& getURL() const { return m_url; }
    void setURL(std::string url) { m_url = std::move(url); }

    uint16_t getId() const { return m_id; }
    void setId(uint16_t id) { m_id = id; }

    /// The hub directory service.
    const std::string& getHDSURL() const { return m_hdsUrl; }
    void setHDSURL(std::string url) { m_hdsUrl = std::move(url); }

    bool getHDSConnected() const { return m_hdsConnected; }
    void setHDSConnected(bool value) { m_hdsConnected = value; }

    const std::string& getServicesIPAddress() const { return m_servicesIpAddress; }
    void setServicesIPAddress(std::string value) { m_servicesIpAddress = std::move(value); }

    const std::string& getLastError() const { return m_lastError; }
    void setLastError(std::string value) { m_lastError = std::move(value); }

    const ConfigInfo& getConfig() const { return m_config; }
    void setConfig(ConfigInfo value) { m_config = std::move(value); }

    const std::list<uint16_t>& getUsedPorts() const { return m_usedPorts; }
    void setUsedPorts(std::list<uint16_t> list) { m_usedPorts = std::move(list); }

    bool getWorkerRunning() const { return m_workerRunning; }
    void setWorkerRunning(bool value) { m_workerRunning = value; }

    /// The seconds between two health checks of the started services.
    int64_t getServiceCheckAliveFrequency() const { return m_serviceCheckAliveFrequency; }
    void setServiceCheckAliveFrequency(int64_t seconds) { m_serviceCheckAliveFrequency = seconds; }

    const std::list<AliveSession>& getAliveSessions() const { return m_aliveSessions; }
    void addAliveSession(SessionInfo session, std::list<ServiceInfo> services)
    {
        m_aliveSessions.emplace_back(std::move(session), std::move(services));
    }

    const std::list<ServiceInfo>& getRequestedServices() const { return m_requestedServices; }
    void addRequestedService(ServiceInfo service) { m_requestedServices.push_back(std::move(service)); }

    const std::list<ServiceInfo>& getInitializingServices() const { return m_initializingServices; }
    void addInitializingService(ServiceInfo service) { m_initializingServices.push_back(std::move(service)); }

    const std::list<ServiceInfo>& getFailedServices() const { return m_failedServices; }
    void addFailedService(ServiceInfo service) { m_failedServices.push_back(std::move(service)); }

    const std::list<ServiceInfo>& getNewStoppingServices() const { return m_newStoppingServices; }
    void addNewStoppingService(ServiceInfo service) { m_newStoppingServices.push_back(std::move(service)); }

    const std::list<ServiceInfo>& getStoppingServices() const { return m_stoppingServices; }
    void addStoppingService(ServiceInfo service) { m_stoppingServices.push_back(std::move(service)); }

private:
    friend struct json::FieldTable<SDRDebugInfo>;

    std::string m_url;
    uint16_t m_id = 0;
    std::string m_hdsUrl;
    bool m_hdsConnected = false;
    std::string m_servicesIpAddress;
    std::string m_lastError;
    ConfigInfo m_config;
    std::list<uint16_t> m_usedPorts;
    bool m_workerRunning = false;
    int64_t m_serviceCheckAliveFrequency = 0;
    std::list<AliveSession> m_aliveSessions;
    std::list<ServiceInfo> m_requestedServices;
    std::list<ServiceInfo> m_initializingServices;
    std::list<ServiceInfo> m_failedServices;
    std::list<ServiceInfo> m_newStoppingServices;
    std::list<ServiceInfo> m_stoppingServices;
};

} // namespace bv
