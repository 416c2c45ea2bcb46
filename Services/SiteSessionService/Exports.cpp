#include "BVCommunication/Hosting/Exports.h"

#include "BVSystem/Processes/AppExitCode.h"
#include "SiteSessionService/Site/SessionService.h"

using bv::siteSession::SessionService;

int init(const char*, const char* ownUrl, const char* hubSessionServiceUrl, const char*)
{
    return bv::exports::initialize([&]() -> int {
        if (!ownUrl)
            return bv::AppExitCode::ServiceUrlInvalid;
        if (!hubSessionServiceUrl)
            return bv::AppExitCode::HubSessionServiceUrlMissing;
        return SessionService::instance().initialize(ownUrl, hubSessionServiceUrl);
    });
}

const char* getServiceURL()
{
    return SessionService::instance().getUrl().c_str();
}

char* performActionOneWayTLS(const char* message, const char*)
{
    return bv::exports::dispatch(message, bv::MessageType::ExecuteOneWayTls);
}

BV_DEFINE_DISPATCHING_EXPORTS
