/*
 * Offers the logger service to its host process as plain functions around one Application. init
 * must come first, since the others use the object it creates. The function that is called decides
 * how far the sender is let in: performAction and queueAction answer as to the back end,
 * performActionOneWayTLS as to anyone. Replies go back through deallocateData.
 */
#include "BVCommunication/Hosting/Exports.h"
#include "BVCore/Logging/LogDispatcher.h"
#include "BVSystem/Processes/AppExitCode.h"
#include "BVSystem/Processes/ServiceExports.h"
#include "LoggerService/Application.h"

using bv::logger::Application;

namespace {

/// Never destroyed, because requests arrive until the process ends.
Application* application = nullptr;

char* answer(const char* message, Application::Sender sender)
{
    return bv::exports::reply("LoggerService", [&] { return application->handle(message, sender); });
}

} // namespace

int init(const char* ownUrl, const char* credentialServiceUrl, const char*, const char*)
{
    return bv::exports::initialize([&] {
        bv::LogDispatcher::initialize("LoggerService", true);
        application = new Application(ownUrl, credentialServiceUrl);
        // An empty address is reported only after the Application has been created.
        return application->getUrl().empty() ? bv::AppExitCode::ServiceUrlMissing : bv::AppExitCode::Success;
    });
}

const char* getServiceURL()
{
    // The pointer stays valid after the call, because the address is constant and its owner is not
    // destroyed.
    return application->getUrl().c_str();
}

char* performAction(const char* message, const char*)
{
    return answer(message, Application::Sender::BackEnd);
}

char* queueAction(const char* message, const char*)
{
    // Nothing is queued: the message is handled during the call, just as in performAction.
    return answer(message, Application::Sender::BackEnd);
}

char* performActionOneWayTLS(const char* message, const char*)
{
    return answer(message, Application::Sender::Anyone);
}

void deallocateData(char* reply)
{
    bv::exports::release(reply);
}
