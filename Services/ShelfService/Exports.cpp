#include "BVCommunication/Hosting/Exports.h"
#include "BVCommunication/Logging/ServiceLogNotifier.h"
#include "ShelfService/Service/Application.h"

using bv::shelf::Application;

int init(const char* loggerUrl, const char* ownUrl, const char* hubUrl, const char* scrambledPassword)
{
    return bv::exports::initialize([&] {
        bv::ServiceLogNotifier::initialize("ShelfService", loggerUrl ? loggerUrl : "");
        return Application::instance().initialize(ownUrl ? ownUrl : "", hubUrl ? hubUrl : "",
                                                  scrambledPassword ? scrambledPassword : "");
    });
}

const char* getServiceURL()
{
    return Application::instance().getServiceURL().c_str();
}

BV_DEFINE_DISPATCHING_EXPORTS
