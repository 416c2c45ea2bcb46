/*
 * Offers the service to its host process as plain functions over C strings: init starts it,
 * performAction and queueAction pass messages to the dispatcher, and deallocateData takes back
 * their replies.
 */
#include "BVCommunication/Hosting/Exports.h"
#include "BVCommunication/Actions/Service.h"
#include "BVCommunication/Logging/ServiceLogNotifier.h"
#include "BVCore/Logging/Log.h"
#include "BVSystem/Processes/ServiceExports.h"
#include "SiteDirectoryService/Application/Application.h"

using bv::sitedirectory::Application;

int init(const char* loggerUrl, const char* ownUrl, const char* hubDirectoryUrl, const char*)
{
    return bv::exports::initialize([&] {
        // The log notifier comes first, so that errors from the application's own start can
        // already reach the logger.
        bv::ServiceLogNotifier::initialize(bv::serviceNames::SiteDirectory, loggerUrl);
        return Application::instance().initialize(ownUrl, hubDirectoryUrl);
    });
}

const char* getServiceURL()
{
    return bv::exports::copyText(Application::instance().getServiceURL());
}

char* performAction(const char* message, const char* sender)
{
    BV_LOG(bv::INBOUND_MESSAGE_LOG, "Execute called from \"" << sender << "\": \"" << message << "\"");
    // Both message functions share one dispatcher and differ only in the message type, Execute
    // here and Queue below. The reply buffer must go back through deallocateData, not through the
    // host's own free.
    return bv::exports::dispatch(message, bv::MessageType::Execute);
}

char* queueAction(const char* message, const char* sender)
{
    BV_LOG(bv::QUEUED_INBOUND_MESSAGE_LOG, "Queue called from \"" << sender << "\": \"" << message << "\"");
    return bv::exports::dispatch(message, bv::MessageType::Queue);
}

void deallocateData(char* reply)
{
    bv::exports::release(reply);
}
