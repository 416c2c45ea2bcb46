#include "BVCommunication/Hosting/Exports.h"
#include "BVCommunication/Actions/Service.h"
#include "BVCommunication/Logging/ServiceLogNotifier.h"
#include "BVSystem/Processes/ServiceExports.h"
#include "HubDirectoryService/Application.h"

using bv::hubdirectory::Application;

int init(const char* loggerUrl, const char* ownUrl, const char* hubSessionUrl, const char*)
{
    return bv::exports::initialize([&] {
        bv::ServiceLogNotifier::initialize(bv::serviceNames::HubDirectory, loggerUrl);
        return Application::instance().initialize("1", ownUrl, hubSessionUrl);
    });
}

const char* getServiceURL()
{
    return bv::exports::copyText(Application::instance().getServiceURL());
}

BV_DEFINE_DISPATCHING_EXPORTS
