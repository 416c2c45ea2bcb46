#pragma once

#include "BVCommunication/Dispatch/ActionHandler.h"
#include "BVCommunication/Records/ServiceInitData.h"
#include "BVSystem/Machine/SystemInformation.h"

#include <atomic>
#include <mutex>

namespace bv {
class ApplicationBase;
}

namespace bv::intern {

/// Takes the process's application from the host's first call to the exit, and passes every request on.
class ExternalServicesComponent {
public:
    /// Never destroyed, because requests may still arrive while the process exits.
    static ExternalServicesComponent& instance();

    /// Returns a foundation::InitResult. From then on the process ends unless it is initialised in time.
    int startup(ApplicationBase* application, const std::string& url);

    std::string getServiceURL() const;

    /// Offers the request to the registered handlers, then to the application.
    std::string dispatchAction(const std::string& json, const std::string& sender, MessageType type);

private:
    enum class State { Constructed, Started, Initialized };

    ExternalServicesComponent();

    std::string dispatchSerially(const std::string& action, JsonDocument& request, MessageType type);
    std::string dispatchConcurrently(const std::string& action, JsonDocument& request, MessageType type);
    std::string describeSystem();

    ReturnMessage handleInitialize(JsonDocument& request);
    void handleRun(JsonDocument& request);
    void handleSetLogFlags(JsonDocument& request);
    void handleServiceConnected(JsonDocument& request);
    void handleServiceDisconnected(JsonDocument& request);
    void handlePreShutdown();
    void handleShutdown() { shutdown(true); }
    void handleShutdownRequested() { shutdown(false); }
    void handleEmergencyShutdown();

    ReturnMessage init(const ServiceInitData& data);
    void adoptLogging(const ServiceInitData& data);
    void adoptIdentity(const ServiceInitData& data);
    JsonDocument createConfirmation() const;
    bool sendToSessionService(const JsonDocument& request, std::string& reply) const;
    void logSetupCompleted() const;
    void connectRunningServices(const std::string& confirmationText);
    void shutdown(bool requestedBySession);

    /// The bodies of the component's threads.
    void initChecker() const;
    void sessionServiceHealthChecker(const std::string& url) const;
    static void exitWorker(int exitCode);

    /// Ends the process once the current request has had time to be answered.
    void scheduleExit(int exitCode);

    ActionHandler m_actionHandler;
    std::mutex m_dispatchMutex;
    ApplicationBase* m_application = nullptr;
    std::atomic<State> m_state = State::Constructed;
    std::atomic<bool> m_isEnding = false;
    SystemInformation m_systemInformation;
};

} // namespace bv::intern
