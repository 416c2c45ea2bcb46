#pragma once

#include "BVCommunication/Export.h"
#include "BVCore/Json/Serializable.h"

#include <cstdint>
#include <list>
#include <string>

namespace bv {

class ServiceInitData;

/// The hub directory service's answer to "Debug.Info.Get".
class BV_COMMUNICATION_EXPORT HDSDebugInfo : public Serializable {
public:
    /// A service as its start request names it.
    struct ServiceInfo {
        std::string name;
        std::string type;
        uint16_t id = 0;
        std::string sessionId;
        std::string sssUrl;
    };

    /// A site directory service, with what it can start and what it has started.
    struct SDRInfo {
        std::string url;
        uint16_t serviceId = 0;
        std::list<std::string> supportedServices;
        std::list<ServiceInfo> services;
    };

    void addToJsonObject(JsonValue& object, JsonAllocator& allocator) const override;
    void setFromJsonObject(const ConstJsonObject& object) override;

    static ServiceInfo infoFromInitData(const ServiceInitData& data);

    const std::string& getURL() const { return m_url; }
    void setURL(std::string url) { m_url = std::move(url); }

    /// The hub session service.
    const std::string& getHSSUrl() const { return m_hssUrl; }
    void setHSSUrl(std::string url) { m_hssUrl = std::move(url); }

    bool getStartupWorkerRunning() const { return m_startupWorkerRunning; }
    void setStartupWorkerRunning(bool value) { m_startupWorkerRunning = value; }

    bool getStartupWorkerStopping() const { return m_startupWorkerStopping; }
    void setStartupWorkerStopping(bool value) { m_startupWorkerStopping = value; }

    /// The start requests that no site directory service has been given yet.
    const std::list<ServiceInfo>& getRequestedServices() const { return m_requestedServices; }
    void setRequestedServices(std::list<ServiceInfo> list) { m_requestedServices = std::move(list); }
    void addRequestedService(ServiceInfo service) { m_requestedServices.push_back(std::move(service)); }

    const std::list<SDRInfo>& getSiteDirectoryServices() const { return m_siteDirectoryServices; }
    void setSiteDirectoryServices(std::list<SDRInfo> list) { m_siteDirectoryServices = std::move(list); }
    void addSiteDirectoryService(SDRInfo site) { m_siteDirectoryServices.push_back(std::move(site)); }

private:
    friend struct json::FieldTable<HDSDebugInfo>;

    std::string m_url;
    std::string m_hssUrl;
    bool m_startupWorkerRunning = false;
    bool m_startupWorkerStopping = false;
    std::list<ServiceInfo> m_requestedServices;
    std::list<SDRInfo> m_siteDirectoryServices;
};

} // namespace bv
