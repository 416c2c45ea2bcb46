/*
 * Offers the shelf service to its host as plain functions with C strings, and passes each call on
 * to the Application singleton or to the shared export helpers.
 */
#include "BVCommunication/Hosting/Exports.h"
#include "BVCommunication/Logging/ServiceLogNotifier.h"
#include "BVCore/Logging/Log.h"
#include "ShelfService/Service/Application.h"

using bv::shelf::Application;

int init(const char* loggerUrl, const char* ownUrl, const char* hubUrl, const char* scrambledPassword)
{
    return bv::exports::initialize([&] {
        // Logging is set up first, so that the start itself can be logged. A null pointer becomes
        // an empty string, which Application::initialize answers with an error code when it stands
        // for one of the two service URLs.
        bv::ServiceLogNotifier::initialize("ShelfService", loggerUrl ? loggerUrl : "");
        return Application::instance().initialize(ownUrl ? ownUrl : "", hubUrl ? hubUrl : "",
                                                  scrambledPassword ? scrambledPassword : "");
    });
}

const char* getServiceURL()
{
    // The text belongs to a string on this side, so it must not be given to deallocateData.
    return Application::instance().getServiceURL().c_str();
}

// The log dispatcher masks the passwords that a request carries before the record is written.
char* performAction(const char* message, const char* sender)
{
    // Streaming a null character pointer is undefined, so null is logged as an empty text. The
    // message itself goes to dispatch as it came.
    BV_LOG(bv::INBOUND_MESSAGE_LOG, "Execute called from \"" << (sender ? sender : "") << "\": \""
                                                              << (message ? message : "") << "\"");
    return bv::exports::dispatch(message, bv::MessageType::Execute);
}

char* queueAction(const char* message, const char* sender)
{
    BV_LOG(bv::QUEUED_INBOUND_MESSAGE_LOG, "Queue called from \"" << (sender ? sender : "") << "\": \""
                                                                  << (message ? message : "") << "\"");
    return bv::exports::dispatch(message, bv::MessageType::Queue);
}

void deallocateData(char* reply)
{
    bv::exports::release(reply);
}
