#pragma once

#include "BVCore/Service/ServiceBase.h"

#include <atomic>
#include <optional>

namespace bv {
class JsonDocument;
}

namespace bv::sitedirectory {

/// This site's client of the hub directory service: it registers, and then reports the machine's load once.
class HubDirectoryService : public ServiceBase {
public:
    HubDirectoryService();

    /// Returns at once. A hub that stays out of reach, or fails the load report, ends the process.
    void connect(const std::string& hubUrl, const std::string& ownUrl);

    bool isConnected() const { return m_connected; }

    /// The ID under which the hub knows this site; 0 before the registration.
    ServiceID getAssignedID() const { return m_assignedID; }

private:
    void registerAtHubDirectoryService(const std::string& ownUrl);
    std::string sendRegistration(const std::string& ownUrl) const;
    bool acceptRegistration(const std::string& replyText);
    void healthCheck() const;

    static void addSystemLoadInformation(JsonDocument& request);

    std::atomic<bool> m_connected = false;
    std::atomic<ServiceID> m_assignedID = 0;
};

} // namespace bv::sitedirectory
