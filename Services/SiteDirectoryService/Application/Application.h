#pragma once

#include "BVCommunication/Dispatch/ActionHandler.h"
#include "BVCore/Service/ServiceBase.h"
#include "BVSystem/Machine/SystemInformation.h"
#include "SiteDirectoryService/Hubs/HubDirectoryService.h"
#include "SiteDirectoryService/Processes/ServiceManager.h"

namespace bv::sitedirectory {

/// The site directory service: answers the hub directory service's requests for this machine.
class Application : public ServiceBase, public ActionHandler {
public:
    /// Never destroyed, because its workers run until the process ends.
    static Application& instance();

    /// Returns an exit code. The registration at the hub goes on in the background.
    int initialize(const std::string& ownUrl, const std::string& hubDirectoryUrl);

    static std::list<std::string> getSupportedServiceNames();

    [[noreturn]] static void hubDirectoryServiceCrashed();

private:
    Application();

    ReturnMessage handleStartNewService(const JsonDocument& request);
    ReturnMessage handleStartNewSocketForwarder(const JsonDocument& request);
    void handleSessionShutdown(const JsonDocument& request);
    void handleSessionShutdownCompleted(const JsonDocument& request);
    void handleServiceDisconnected(const JsonDocument& request);
    std::string handleGetDebugInformation();
    std::string handleGetSystemInformation();
    void handleSetGlobalLogFlags(const JsonDocument& request);

    ServiceManager m_serviceManager;
    HubDirectoryService m_hubDirectoryService;
    SystemInformation m_systemInformation;
};

} // namespace bv::sitedirectory
