#include "BVCommunication/Hosting/Exports.h"
#include "BVCommunication/Logging/ServiceLogNotifier.h"
#include "CredentialService/Service/ServiceBase.h"

using bv::credentials::ServiceBase;

namespace {

char* answer(const char* message, bv::MessageType type)
{
    return bv::exports::copyText(ServiceBase::instance().dispatchAction(message, type));
}

} // namespace

int init(const char* ownUrl, const char* databaseUrl, const char* scrambledPassword, const char* loggerUrl)
{
    return bv::exports::initialize([&] {
        bv::ServiceLogNotifier::initialize("CredentialService", loggerUrl);
        ServiceBase::instance().initialize(ownUrl, databaseUrl, scrambledPassword);
        return 0;
    });
}

const char* getServiceURL()
{
    return ServiceBase::instance().getServiceURL();
}

char* performAction(const char* message, const char*)
{
    return answer(message, bv::MessageType::Execute);
}

char* queueAction(const char* message, const char*)
{
    return answer(message, bv::MessageType::Execute);
}

char* performActionOneWayTLS(const char* message, const char*)
{
    return answer(message, bv::MessageType::ExecuteOneWayTls);
}

void deallocateData(char* reply)
{
    bv::exports::release(reply);
}
