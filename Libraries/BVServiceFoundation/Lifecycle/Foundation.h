#pragma once

#include "BVCommunication/Hosting/Exports.h"
#include "BVServiceFoundation/Export.h"

#include <string>

namespace bv {
class ApplicationBase;
}

/// What the exports of a service library call. BV_DEFINE_FOUNDATION_EXPORTS writes those.
namespace bv::foundation {

/// The results of `init`. The host ends with any but the first.
enum InitResult : int {
    Started = 0,
    NoApplication = -1,
    NoDeploymentPath = -20,
    ConfigurationNotFound = -21,
    ConfigurationNotValid = -22,
    NoDebugApplication = -24,
    AlreadyStarted = -30
};

/// Starts the life cycle of the application, which must live as long as the process.
///
/// A debug start doesn't wait for "Initialize". It takes its URL and its session from the file that the site session
/// service has written: "<service name in lower case>.cfg" in the application's deployment path.
BV_SERVICE_FOUNDATION_EXPORT int init(const std::string& url, ApplicationBase* application, bool debug = false);

/// These dispatch a request with the message type of their name. The reply goes back to exports::release.
[[nodiscard]] BV_SERVICE_FOUNDATION_EXPORT char* performAction(const std::string& json, const std::string& sender);
[[nodiscard]] BV_SERVICE_FOUNDATION_EXPORT char* queueAction(const std::string& json, const std::string& sender);
[[nodiscard]] BV_SERVICE_FOUNDATION_EXPORT char* performActionOneWayTLS(const std::string& json,
                                                                        const std::string& sender);

/// A copy for the host to keep.
[[nodiscard]] BV_SERVICE_FOUNDATION_EXPORT const char* getServiceURL();

/// The class's own `instance()` if it has one, and otherwise a new object for the rest of the process.
template <typename Application>
ApplicationBase* createApplication()
{
    if constexpr (requires { Application::instance(); })
        return &Application::instance();
    else
        return new Application;
}

/// A service that is started by hand, without a URL, makes a debug start.
BV_SERVICE_FOUNDATION_EXPORT int startService(const char* url, ApplicationBase* (*create)());

} // namespace bv::foundation

/// All that the Exports.cpp of a service needs, given its subclass of bv::ApplicationBase. Queued requests reach the
/// handlers as executed ones.
#define BV_DEFINE_FOUNDATION_EXPORTS(Application)                                                                      \
    int init(const char* url, const char*, const char*, const char*)                                                   \
    {                                                                                                                  \
        return bv::foundation::startService(url, &bv::foundation::createApplication<Application>);                     \
    }                                                                                                                  \
    const char* getServiceURL()                                                                                        \
    {                                                                                                                  \
        return bv::foundation::getServiceURL();                                                                        \
    }                                                                                                                  \
    char* performAction(const char* message, const char* sender)                                                       \
    {                                                                                                                  \
        return bv::foundation::performAction(message, sender);                                                         \
    }                                                                                                                  \
    char* queueAction(const char* message, const char* sender)                                                         \
    {                                                                                                                  \
        return bv::foundation::performAction(message, sender);                                                         \
    }                                                                                                                  \
    void deallocateData(char* reply)                                                                                   \
    {                                                                                                                  \
        bv::exports::release(reply);                                                                                   \
    }
