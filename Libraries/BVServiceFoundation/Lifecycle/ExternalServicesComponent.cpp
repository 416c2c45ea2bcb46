#include "BVServiceFoundation/Lifecycle/ExternalServicesComponent.h"

#include "BVCommunication/Actions/Common.h"
#include "BVCommunication/Actions/Lifecycle.h"
#include "BVCommunication/Actions/Logger.h"
#include "BVCommunication/Actions/Service.h"
#include "BVCommunication/Actions/Session.h"
#include "BVCommunication/Hosting/Housekeeping.h"
#include "BVCommunication/Hosting/PeriodicTask.h"
#include "BVCommunication/Logging/ServiceLogNotifier.h"
#include "BVCommunication/Records/ServiceRunData.h"
#include "BVCore/Guards/CatchAll.h"
#include "BVCore/Json/Json.h"
#include "BVCore/Logging/Log.h"
#include "BVCore/Objects/OwnerServiceGlobal.h"
#include "BVCore/Service/DebugHelper.h"
#include "BVCore/Service/ThisService.h"
#include "BVModelEntities/Storage/DataBase.h"
#include "BVServiceFoundation/Application/ApplicationBase.h"
#include "BVServiceFoundation/Application/MessageQueueHandler.h"
#include "BVServiceFoundation/Lifecycle/Foundation.h"
#include "BVSystem/Machine/OperatingSystem.h"
#include "BVSystem/Processes/AppExitCode.h"
#include "BVSystem/Processes/EndProcess.h"

#include <thread>

namespace bv::intern {

namespace {

constexpr std::chrono::seconds InitializationLimit(150);
constexpr std::chrono::seconds HealthCheckPeriod(20);
constexpr std::chrono::milliseconds ExitDelay(500);
constexpr char OnlySiteID[] = "1";

} // namespace

ExternalServicesComponent& ExternalServicesComponent::instance()
{
    static ExternalServicesComponent* const component = new ExternalServicesComponent;
    return *component;
}

ExternalServicesComponent::ExternalServicesComponent()
{
    const auto connect = [this](const char* action, auto handler) {
        m_actionHandler.connectAction(action, this, handler, SecureMessageTypes);
    };
    connect(actions::logger::SetFlags, &ExternalServicesComponent::handleSetLogFlags);
    connect(actions::lifecycle::Initialize, &ExternalServicesComponent::handleInitialize);
    connect(actions::lifecycle::Run, &ExternalServicesComponent::handleRun);
    connect(actions::lifecycle::ServiceConnected, &ExternalServicesComponent::handleServiceConnected);
    connect(actions::lifecycle::ServiceDisconnected, &ExternalServicesComponent::handleServiceDisconnected);
    connect(actions::lifecycle::PreShutdown, &ExternalServicesComponent::handlePreShutdown);
    connect(actions::lifecycle::Shutdown, &ExternalServicesComponent::handleShutdown);
    connect(actions::lifecycle::ShutdownRequested, &ExternalServicesComponent::handleShutdownRequested);
    connect(actions::lifecycle::EmergencyShutdown, &ExternalServicesComponent::handleEmergencyShutdown);
}

int ExternalServicesComponent::startup(ApplicationBase* application, const std::string& url)
{
    BV_LOG_DETAILED("Foundation startup...");
    if (m_state != State::Constructed) {
        BV_LOG_ERROR("Component startup already performed");
        return foundation::AlreadyStarted;
    }
    if (!application) {
        BV_LOG_ERROR("nullptr as application instance provided");
        return foundation::NoApplication;
    }

    m_application = application;
    application->setServiceURL(url);
    application->setSiteID(OnlySiteID);
    MessageQueueHandler::instance().setSenderURL(url);

    ThisService& service = ThisService::instance();
    service.setServiceName(application->getServiceName());
    service.setServiceType(application->getServiceType());
    service.setServiceURL(url);

    m_state = State::Started;
    std::thread(&ExternalServicesComponent::initChecker, this).detach();
    return foundation::Started;
}

std::string ExternalServicesComponent::getServiceURL() const
{
    return m_application ? m_application->getServiceURL() : std::string();
}

std::string ExternalServicesComponent::dispatchAction(const std::string& json, const std::string&, MessageType type)
{
    if (!m_application) {
        BV_LOG_ERROR("Not initialized yet");
        return ReturnMessage::toJson(ReturnMessage::Failed, "Not initialized yet");
    }

    try {
        JsonDocument request;
        request.parse(json);
        const std::string action = json::getString(request, keys::Action);

        // A service that is busy is still alive, and can still be ended.
        if (action == actions::Ping)
            return actions::Ping;
        const bool isConcurrent = action == actions::lifecycle::EmergencyShutdown ||
                                  (m_state == State::Initialized && m_application->isConcurrentAction(action));
        return isConcurrent ? dispatchConcurrently(action, request, type) : dispatchSerially(action, request, type);
    } catch (const std::exception&) {
        const std::string reason = describeCurrentException();
        BV_LOG_ERROR(reason);
        return "ERROR: " + reason;
    }
}

std::string ExternalServicesComponent::dispatchSerially(const std::string& action, JsonDocument& request,
                                                        MessageType type)
{
    const std::lock_guard lock(m_dispatchMutex);
    bool handled = false;
    std::string reply = ActionDispatcher::instance().dispatch(action, request, handled, type);
    if (handled)
        return reply;
    return action == actions::service::GetSystemInformation
               ? describeSystem()
               : m_application->processActionWithModalCommands(action, request);
}

std::string ExternalServicesComponent::dispatchConcurrently(const std::string& action, JsonDocument& request,
                                                            MessageType type)
{
    bool handled = false;
    std::string reply = ActionDispatcher::instance().dispatchLocked(action, request, handled, type);
    if (handled)
        return reply;
    return m_application->processActionWithModalCommands(action, request);
}

std::string ExternalServicesComponent::describeSystem()
{
    JsonDocument information;
    addSystemLoad(information, m_systemInformation);
    return information.add(keys::service::Type, m_application->getServiceType())
        .add(keys::session::ID, m_application->getSessionID())
        .add(keys::session::Type, m_application->getProjectType())
        .toJson();
}

ReturnMessage ExternalServicesComponent::handleInitialize(JsonDocument& request)
{
    return init(json::get<ServiceInitData>(request, keys::lifecycle::IniData));
}

void ExternalServicesComponent::handleRun(JsonDocument& request)
{
    const auto data = json::get<ServiceRunData>(request, keys::lifecycle::RunData);
    for (const ServiceBase& service : data.getServices()) {
        if (service.getServiceID() != m_application->getServiceID())
            m_application->serviceConnectedPrivate(service);
    }
    BV_LOG_DETAILED("Running application...");
    m_application->run();
}

void ExternalServicesComponent::handleSetLogFlags(JsonDocument& request)
{
    applyLogFlags(request, keys::logger::Flags);
    m_application->logFlagsChanged(LogDispatcher::instance().getLogFlags());
}

void ExternalServicesComponent::handleServiceConnected(JsonDocument& request)
{
    m_application->serviceConnectedPrivate(
        {json::getString(request, keys::service::Name), json::getString(request, keys::service::Type),
         json::getString(request, keys::service::Url), json::get<ServiceID>(request, keys::service::ID)});
}

void ExternalServicesComponent::handleServiceDisconnected(JsonDocument& request)
{
    m_application->serviceDisconnectedPrivate(json::get<ServiceID>(request, keys::service::ID));
}

void ExternalServicesComponent::handlePreShutdown()
{
    m_application->preShutdown();
}

void ExternalServicesComponent::handleEmergencyShutdown()
{
    scheduleExit(AppExitCode::EmergencyShutdown);
}

ReturnMessage ExternalServicesComponent::init(const ServiceInitData& data)
{
    if (m_state != State::Started) {
        BV_LOG_ERROR("Component already initialized");
        return ReturnMessage::failed("Component already initialized");
    }

    adoptLogging(data);
    BV_LOG_DETAILED("Starting Foundation initialization");
    adoptIdentity(data);

    std::string reply;
    if (!sendToSessionService(createConfirmation(), reply)) {
        BV_LOG_ERROR("Failed to send http request to SSS at \"" + data.getSessionServiceURL() + '"');
        return ReturnMessage::failed("Failed to send register command to SSS");
    }
    const ReturnMessage confirmation = ReturnMessage::fromJson(reply);
    if (!confirmation.isOk()) {
        BV_LOG_ERROR("Failed to register service at SSS: " + confirmation.getWhat());
        return ReturnMessage::failed("Failed to register service at SSS");
    }

    if (!m_application->initializeDataBaseConnectionPrivate()) {
        BV_LOG_ERROR("Failed to ensure database connection");
        return ReturnMessage::failed("Failed to ensure database connection");
    }
    m_application->initializeDefaultTemplate();
    m_application->synchronizeSettings();
    logSetupCompleted();

    m_state = State::Initialized;
    std::thread(&ExternalServicesComponent::sessionServiceHealthChecker, this, data.getSessionServiceURL()).detach();
    BV_LOG_DETAILED("Initialization completed");

    m_application->initialize();
    connectRunningServices(confirmation.getWhat());
    m_systemInformation.initialize();
    return ReturnMessage::ok();
}

void ExternalServicesComponent::adoptLogging(const ServiceInitData& data)
{
    LogDispatcher::instance().setLogFlags(data.getLogFlags());
    LogDispatcher::instance().setUserName(data.getUsername());
    if (!data.getLoggerUrl().empty())
        ServiceLogNotifier::instance().setLoggingServiceURL(data.getLoggerUrl());
    m_application->logFlagsChanged(data.getLogFlags());
}

void ExternalServicesComponent::adoptIdentity(const ServiceInitData& data)
{
    m_application->joinSession(data);
    ThisService::instance().setServiceID(data.getServiceID());
    OwnerServiceGlobal::instance().setId(data.getServiceID());

    DataBase& database = DataBase::instance();
    database.setDataBaseServerURL(data.getDatabaseUrl());
    database.setSiteIDString(OnlySiteID);
    database.setUserCredentials(data.getDatabaseUsername(), data.getDatabasePassword());

    DebugHelper::serviceSetupCompleted(ServiceDebugInformation(*m_application));
}

JsonDocument ExternalServicesComponent::createConfirmation() const
{
    JsonDocument request = makeRequest(actions::session::ConfirmService);
    request.add(keys::session::ID, m_application->getSessionID())
        .add(keys::service::ID, m_application->getServiceID())
        .add(keys::service::Url, m_application->getServiceURL());
    if (const uint64_t processID = OperatingSystem::getCurrentProcessID())
        request.add(keys::service::ProcessID, std::to_string(processID));
    else
        BV_LOG_ERROR("Failed to get current process id");
    return request;
}

bool ExternalServicesComponent::sendToSessionService(const JsonDocument& request, std::string& reply) const
{
    return msg::send(m_application->getServiceURL(), m_application->getSessionServiceURL(), MessageType::Execute,
                     request.toJson(), reply, msg::GlobalTimeout, ApplicationBase::DefaultRequestFlags);
}

void ExternalServicesComponent::logSetupCompleted() const
{
    BV_LOG_DETAILED("Foundation setup completed with { \"SSS.Url\": \""
                    << m_application->getSessionServiceURL() << "\", \"Service.ID\": " << m_application->getServiceID()
                    << ", \"Session.ID\": \"" << m_application->getSessionID() << "\", \"Database.Url\": \""
                    << m_application->getDataBaseURL() << "\", \"Site.ID\": \""
                    << DataBase::instance().getSiteIDString() << "\" }");
}

/// A service that joins a session which already runs learns of the others from the reply to its confirmation.
void ExternalServicesComponent::connectRunningServices(const std::string& confirmationText)
{
    JsonDocument content;
    content.parse(confirmationText);
    if (!json::exists(content, keys::lifecycle::RunData))
        return;

    const auto data = json::get<ServiceRunData>(content, keys::lifecycle::RunData);
    for (const ServiceBase& service : data.getServices())
        m_application->serviceConnectedPrivate(service);
}

void ExternalServicesComponent::shutdown(bool requestedBySession)
{
    BV_LOG_DETAILED("Shutdown requested");

    // The session waits for this process to end, whatever becomes of the hook.
    catchAll(BV_FUNCTION_NAME, [&] { m_application->shuttingDownPrivate(requestedBySession); });

    if (!requestedBySession) {
        BV_LOG_DETAILED("Sending shutdown notification to SSS");
        std::string reply;
        sendToSessionService(makeRequest(actions::session::ServiceClosing)
                                 .add(keys::service::ID, m_application->getServiceID())
                                 .add(keys::session::ID, m_application->getSessionID()),
                             reply);
    }
    scheduleExit(AppExitCode::Success);
}

void ExternalServicesComponent::scheduleExit(int exitCode)
{
    m_isEnding = true;
    std::thread(exitWorker, exitCode).detach();
}

void ExternalServicesComponent::initChecker() const
{
    std::this_thread::sleep_for(scaledPeriod(InitializationLimit));
    if (m_state == State::Initialized)
        return;
    BV_LOG_AS("initChecker", ERROR_LOG,
              "The component was not initialized after " << InitializationLimit.count()
                                                         << " seconds. Shutting down service");
    endProcess(AppExitCode::InitializationTimeout);
}

void ExternalServicesComponent::sessionServiceHealthChecker(const std::string& url) const
{
    constexpr char function[] = "bv::intern::sessionServiceHealthChecker";
    BV_LOG_AS(function, DETAILED_LOG, "Starting Site Session Service health check (URL = \"" + url + "\")");

    bool isSessionGone = false;
    catchAll(function, [&] {
        const std::string ping = makeRequest(actions::Ping).toJson();
        // A session service restarted at the same address answers pings but no longer knows this session.
        const std::string existence =
            makeRequest(actions::session::GetExists).add(keys::session::ID, m_application->getSessionID()).toJson();
        const auto ask = [&](const std::string& request, std::string& reply) {
            reply.clear();
            return msg::send({}, url, MessageType::Execute, request, reply, msg::NoticeTimeout,
                             ApplicationBase::DefaultRequestFlags);
        };
        std::string reply;
        std::string known;
        do {
            std::this_thread::sleep_for(scaledPeriod(HealthCheckPeriod));
            if (m_isEnding || !ask(ping, reply) || reply != actions::Ping)
                return;
            isSessionGone = ask(existence, known) && ReturnMessage::fromJson(known).isFalse();
        } while (!m_isEnding && !isSessionGone);
    });
    if (m_isEnding)
        return;

    const char* const reason = isSessionGone ? "The session service no longer knows this session. Shutting down..."
                                             : "Session service has died unexpectedly. Shutting down...";
    BV_LOG_AS(function, ERROR_LOG, reason);
    endProcess(AppExitCode::SiteSessionServiceNotRunning);
}

void ExternalServicesComponent::exitWorker(int exitCode)
{
    std::this_thread::sleep_for(ExitDelay);
    BV_LOG_AS("bv::intern::exitWorker", DETAILED_LOG,
              "Removing external services component and calling exit(" << exitCode << ")");
    endProcess(exitCode);
}

} // namespace bv::intern
