#pragma once

#include "BVCore/Logging/LogFlag.h"
#include "BVCore/Types/UID.h"
#include "SiteSessionService/Hubs/HubConnection.h"

#include <atomic>

namespace bv::siteSession {

/// What the hub tells a site that registers.
struct GlobalServicesInfo {
    std::string databaseUrl;
    std::string authorizationUrl;
    std::string loggerUrl;
    /// These two are empty until their services have started.
    std::string hubDirectoryUrl;
    std::string shelfUrl;
    LogFlags logFlags;
};

/// The client of the hub session service. It is connected while the site is registered there, and registers anew
/// whenever the hub may have missed something or has forgotten the site. A refused registration ends the process.
class HubSessionService final : public HubConnection {
public:
    /// The site that is registered. These are called on the connection's thread, which holds no lock meanwhile.
    class Site {
    public:
        virtual const std::string& getUrl() const = 0;
        /// Appends the sessions, and the addresses that a restarted hub would lack.
        virtual void describeForRegistration(JsonDocument& request) = 0;
        virtual void setGlobalServices(const GlobalServicesInfo& services) = 0;

    protected:
        ~Site() = default;
    };

    explicit HubSessionService(Site& site) : m_site(site) {}

    /// Neither waits for the connection. False when the request is refused or not delivered.
    bool confirmSession(const std::string& sessionID, const std::string& userName);
    /// Lets whoever opens the project next wait for the end of this session instead of being refused.
    bool notifySessionShuttingDown(const std::string& sessionID);
    bool notifySessionShutdownCompleted(const std::string& sessionID);

private:
    bool healthCheck(const std::string& url, bool wasConnected) override;
    bool isStillRegistered(const std::string& url);
    bool registerSite(const std::string& url);
    JsonDocument makeRegistration();
    bool sendAboutSession(const JsonDocument& request, const std::string& failureText);

    Site& m_site;
    /// As the hub gave it at the last registration.
    std::atomic<ServiceID> m_siteID = 0;
};

} // namespace bv::siteSession
