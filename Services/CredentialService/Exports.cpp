/*
 * C entry points through which a host drives the single ServiceBase instance. The functions for
 * actions differ only in the message type they pass on, and each reply leaves as a copied text
 * that the host hands back through deallocateData.
 */
#include "BVCommunication/Hosting/Exports.h"
#include "BVCommunication/Logging/ServiceLogNotifier.h"
#include "CredentialService/Service/ServiceBase.h"

using bv::credentials::ServiceBase;

namespace {

// A null sender is passed on as empty text, while the message goes through as it is.
char* answer(const char* message, const char* sender, bv::MessageType type)
{
    return bv::exports::copyText(ServiceBase::instance().dispatchAction(message, type, sender ? sender : ""));
}

} // namespace

int init(const char* ownUrl, const char* databaseUrl, const char* scrambledPassword, const char* loggerUrl)
{
    return bv::exports::initialize([&] {
        // Logging is set up first, so that it is in place while the service initializes.
        bv::ServiceLogNotifier::initialize("CredentialService", loggerUrl);
        ServiceBase::instance().initialize(ownUrl, databaseUrl, scrambledPassword);
        return 0;
    });
}

const char* getServiceURL()
{
    return ServiceBase::instance().getServiceURL();
}

char* performAction(const char* message, const char* sender)
{
    return answer(message, sender, bv::MessageType::Execute);
}

// Takes the same path as performAction, with the same message type, and returns the reply as well.
char* queueAction(const char* message, const char* sender)
{
    return answer(message, sender, bv::MessageType::Execute);
}

char* performActionOneWayTLS(const char* message, const char* sender)
{
    return answer(message, sender, bv::MessageType::ExecuteOneWayTls);
}

void deallocateData(char* reply)
{
    bv::exports::release(reply);
}
