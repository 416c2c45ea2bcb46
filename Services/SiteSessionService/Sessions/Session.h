#pragma once

#include "BVCommunication/Hosting/PeriodicTask.h"
#include "BVCommunication/MessageType.h"
#include "BVCommunication/Records/ServiceInitData.h"
#include "BVCommunication/Records/ServiceRunData.h"
#include "BVCore/Json/JsonDocument.h"
#include "BVSystem/Network/PortManager.h"
#include "SiteSessionService/Sessions/Service.h"

#include <deque>
#include <mutex>
#include <optional>

namespace bv::siteSession {

/// What a session's creator has asked for. It never changes.
struct SessionDescription {
    std::string id;
    std::string type;
    std::string userName;
    std::string projectName;
    std::string collectionName;
    std::string userCollection;
    std::string databaseUsername;
    std::string databasePassword;
};

/// One open project and its services. Held by shared_ptr, because its threads may outlive its place in the site.
///
/// Services call back while they handle "Run", and may be busy for long. So messages to them leave from a thread of
/// the session, in the order of the calls that caused them, and no lock is held meanwhile.
class Session : public std::enable_shared_from_this<Session> {
public:
    /// Both are called on one of the session's threads, without its lock.
    struct Reports {
        std::function<void(const std::string& sessionID, ServiceID)> serviceFailed;
        /// During the shutdown, a service has stopped answering.
        std::function<void(const std::shared_ptr<Session>&, ServiceID)> serviceEnded;
    };

    /// The ports of services in debug mode go back to `debugPorts`, so the calls that remove services need its lock.
    Session(SessionDescription description, PortManager& debugPorts, Reports reports);
    ~Session();

    const SessionDescription& getDescription() const { return m_description; }
    const std::string& getSessionID() const { return m_description.id; }

    /// Known only to the creator and its relay.
    const std::string& getSecret() const { return m_secret; }

    bool isShuttingDown() const;

    /// Gives the service the next free ID. The result may be changed only until the health check starts.
    Service& addRequestedService(const ServiceBase& description);

    /// These three throw ObjectNotFoundException for an unknown ID.
    ServiceBase getServiceBaseFromID(ServiceID id);
    /// Completes a record that has the site's addresses.
    ServiceInitData createServiceInitData(ServiceID id, ServiceInitData siteData);
    /// Also introduces the service to those that are running.
    void confirmService(ServiceID id, const std::optional<std::string>& url);

    bool hasRequestedServices(ServiceID ignored) const;
    bool hasShuttingDownServices() const;

    /// The visible services but the given one.
    ServiceRunData getServiceRunData(ServiceID ignored) const;

    /// Only the last tells the other services.
    void removeService(ServiceID id);
    void removeFailedService(ServiceID id);
    void serviceDisconnected(ServiceID id);

    void addAliveServicesToJsonArray(JsonValue& array, JsonAllocator& allocator) const;
    void fillDebugInformation(SSSDebugInfo::SessionInfo& info) const;
    static std::list<std::string> getToolBarTabOrder();

    /// To the running services.
    void broadcast(const JsonDocument& message, MessageType type, ServiceID excluded = 0);

    /// Sends "Run" to one confirmed service after the other, unless it has had it.
    void startRunWorker();
    void startShowWorker(ServiceID id);
    /// It goes on during the shutdown, in case the site that should report the end of a service has died.
    void startHealthCheck();

    /// Tells the relay, if there is one, whom its client may address now, and waits for that.
    void updateRelayReceivers(const std::string& shelfUrl) const;

    /// Ends a relay whose client will never learn of it.
    void stopRelay() const;

    /// Forgets the services that have not confirmed themselves, and a requesting client, whose relay ends with its
    /// websocket. The others stay, as shutting down, until they are removed.
    void prepareSessionForShutdown(ServiceID requestingID);

    /// Also removes the services in debug mode, whose end nobody will report.
    void sendShutdownToServices(bool isEmergency);

private:
    using Filter = std::function<bool(const Service&)>;

    // Session.cpp
    std::string getLogText() const;
    std::vector<Service> copyServices(const Filter& filter) const;
    /// The caller of these two holds the mutex.
    Service& getServiceFromID(ServiceID id);
    void removeServices(const Filter& filter);

    // SessionMessages.cpp
    JsonDocument buildBroadcastDocument(const char* action, const ServiceBase& subject) const;
    void post(std::function<void()> job);
    void workOffOutbox();
    void broadcastImpl(const std::vector<Service>& receivers, const JsonDocument& message, MessageType type) const;
    void runWorker();
    void showWorker(ServiceID id);
    void healthCheckWorker();
    void checkStartupLimit();
    void findEndedServices();

    const SessionDescription m_description;
    const std::string m_secret;
    PortManager& m_debugPorts;
    const Reports m_reports;
    const std::chrono::steady_clock::time_point m_creationTime = std::chrono::steady_clock::now();

    mutable std::mutex m_mutex;
    std::list<Service> m_services;
    ServiceID m_lastServiceID = 0;
    bool m_isShuttingDown = false;
    /// The first job stays here while it runs, so a thread works on the outbox exactly while it is not empty.
    std::deque<std::function<void()>> m_outbox;
    std::optional<PeriodicTask> m_healthCheck;
};

} // namespace bv::siteSession
