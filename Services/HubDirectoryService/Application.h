#pragma once

#include "BVCommunication/Dispatch/ActionHandler.h"
#include "BVSystem/Machine/SystemInformation.h"
#include "HubDirectoryService/SiteDirectoryService.h"
#include "HubDirectoryService/StartupDispatcher.h"

#include <vector>

namespace bv::hubdirectory {

/// The hub directory service. Placement.cpp has what concerns sites and starts.
class Application : public ServiceBase, public ActionHandler {
public:
    /// Never destroyed, because its worker runs until the process ends.
    static Application& instance();

    /// Registers at the hub session service, and returns an exit code.
    int initialize(const std::string& siteID, const std::string& ownUrl, const std::string& hubSessionUrl);

private:
    Application();

    void handleSetGlobalLogFlags(const JsonDocument& request);
    std::string handleGetDebugInformation();
    std::string handleGetSystemInformation();

    ReturnMessage handleSiteDirectoryServiceConnected(const JsonDocument& request);
    ReturnMessage handleUpdateSystemLoad(const JsonDocument& request);
    ReturnMessage handleStartService(const JsonDocument& request);
    ReturnMessage handleStartServices(const JsonDocument& request);
    ReturnMessage handleStartSocketForwarder(const JsonDocument& request);
    void handleServiceDisconnected(const JsonDocument& request);
    void handleSessionShutdown(const JsonDocument& request);
    void handleSessionShutdownCompleted(const JsonDocument& request);

    /// Queues all of the starts or, when no site offers one of them, none.
    ReturnMessage queueStarts(std::list<ServiceInitData> starts);
    bool requestToRunService(const ServiceInitData& initData);

    // These need the registry's lock.
    ServiceID takeFreeID();
    SiteDirectoryService* leastLoadedDirectoryService(const ServiceInitData& initData);

    std::string m_hubSessionUrl;

    /// Taken after the start dispatcher's lock, never before it.
    std::mutex m_registryMutex;
    std::vector<SiteDirectoryService> m_sites;
    ServiceID m_lastID = 0;

    StartupDispatcher m_startupDispatcher;
    SystemInformation m_systemInformation;
};

} // namespace bv::hubdirectory
