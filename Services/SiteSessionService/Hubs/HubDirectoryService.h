#pragma once

#include "BVCommunication/Records/ServiceInitData.h"
#include "BVCore/Service/ServiceBase.h"
#include "SiteSessionService/Hubs/HubConnection.h"

#include <list>

namespace bv::siteSession {

/// The client of the hub directory service. Each request first waits for the connection.
class HubDirectoryService final : public HubConnection {
public:
    /// Returns once the starts are queued; those that fail later are reported by the directory services. Throws
    /// GeneralException when they are refused.
    void requestToStartServices(const ServiceInitData& common, const std::list<ServiceBase>& services);

    /// Returns once the relay listens. False, with the reason logged, when it was not started.
    bool startSocketForwarder(const ServiceInitData& data, std::string& relayUrl, std::string& websocketUrl);

    /// Both announce exits that would otherwise be taken for crashes. Failures are only logged.
    void notifySessionShuttingDown(const std::string& sessionID, const std::string& ownUrl);
    void notifyServiceDisconnected(const std::string& sessionID, ServiceID serviceID);

private:
    bool healthCheck(const std::string& url, bool wasConnected) override;

    /// The text of an Ok reply. Logs and throws GeneralException otherwise.
    std::string requestStart(const JsonDocument& request, const std::string& refusalText);
    void notify(const JsonDocument& notice, const std::string& subject);
};

} // namespace bv::siteSession
