#pragma once

#include "BVCommunication/Debug/HDSDebugInfo.h"
#include "BVCommunication/Records/ServiceInitData.h"
#include "BVCore/Service/ServiceBase.h"
#include "HubDirectoryService/LoadInformation.h"

#include <list>
#include <optional>

namespace bv::hubdirectory {

/// A registered site: what it offers, its load, and the services started there. All requests to it go through here.
class SiteDirectoryService : public ServiceBase {
public:
    struct RelayAddresses {
        std::string serviceUrl;
        std::string websocketUrl;
    };

    explicit SiteDirectoryService(const std::string& url);

    void setSupportedServices(std::list<std::string> names) { m_supportedServices = std::move(names); }
    bool supportsService(const std::string& name) const;

    bool updateSystemUsageValues(const JsonValue& request) { return m_load.updateSystemUsageValues(request); }
    double getLoad() const { return m_load.getLoad(); }

    /// True when the site has accepted the start.
    bool requestToRunService(const ServiceInitData& initData);

    /// Waits until the relay listens.
    std::optional<RelayAddresses> requestToRunSocketForwarder(const ServiceInitData& initData);

    /// These notify the site only if it has started a service concerned. The first and the last forget those services.
    void serviceClosed(const std::string& sessionID, ServiceID serviceID);
    void sessionClosing(const std::string& sessionID);
    void sessionClosed(const std::string& sessionID);

    void getDebugInformation(HDSDebugInfo::SDRInfo& information) const;
    void addToJsonObject(JsonValue& object, JsonAllocator& allocator) const override;

private:
    std::optional<std::string> requestStart(std::string_view action, const ServiceInitData& initData) const;

    /// Repeats the request until the site answers Ok. `subject` names it in the log.
    void notify(const JsonDocument& request, size_t attempts, std::string_view subject) const;

    std::list<std::string> m_supportedServices;
    LoadInformation m_load;
    std::list<ServiceInitData> m_services;
};

} // namespace bv::hubdirectory
