#include "BVCommunication/Hosting/Exports.h"

#include "BVCommunication/Actions/Service.h"
#include "BVCommunication/Logging/ServiceLogNotifier.h"
#include "BVCore/Logging/Log.h"
#include "BVCore/Service/DebugHelper.h"
#include "BVCore/Service/ServiceDebugInformation.h"
#include "BVSystem/Processes/AppExitCode.h"
#include "HubSessionService/Hub/HubSessionService.h"

using bv::AppExitCode;
using bv::hubSession::HubSessionService;

namespace {

int refuseStart(const char* reason, int exitCode)
{
    BV_LOG_AS("init", bv::ERROR_LOG, reason);
    return exitCode;
}

} // namespace

int init(const char* loggerUrl, const char* ownUrl, const char* databaseUrl, const char* authorizationUrl)
{
    return bv::exports::initialize([&] {
        bv::ServiceLogNotifier::initialize(bv::serviceNames::HubSession, loggerUrl ? loggerUrl : "");
        if (!ownUrl)
            return refuseStart("Service URL not provided", AppExitCode::ServiceUrlMissing);
        if (!databaseUrl)
            return refuseStart("Data Base URL not provided", AppExitCode::DatabaseUrlMissing);
        if (!authorizationUrl)
            return refuseStart("Authorization Service URL not provided", AppExitCode::AuthenticationUrlMissing);

        HubSessionService& hub = HubSessionService::instance();
        hub.setDatabaseUrl(databaseUrl);
        hub.setServiceURL(ownUrl);
        hub.setAuthorizationUrl(authorizationUrl);
        if (hub.getServiceURL().empty())
            return refuseStart("Empty Service URL provided", AppExitCode::ServiceUrlInvalid);
        if (hub.getDatabaseUrl().empty())
            return refuseStart("Empty Data Base URL provided", AppExitCode::DatabaseUrlInvalid);
        if (hub.getAuthorizationUrl().empty())
            return refuseStart("Empty Authorization Service URL provided", AppExitCode::AuthenticationUrlInvalid);

        bv::DebugHelper::serviceSetupCompleted(hub);
        return 0;
    });
}

const char* getServiceURL()
{
    return HubSessionService::instance().getServiceURL().c_str();
}

char* performActionOneWayTLS(const char* message, const char*)
{
    return bv::exports::dispatch(message, bv::MessageType::ExecuteOneWayTls);
}

char* performAction(const char* message, const char*)
{
    return bv::exports::reply("performAction", [&] { return HubSessionService::instance().execute(message); });
}

char* queueAction(const char* message, const char*)
{
    return bv::exports::dispatch(message, bv::MessageType::Queue);
}

void deallocateData(char* reply)
{
    bv::exports::release(reply);
}
