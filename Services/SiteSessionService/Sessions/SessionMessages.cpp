#include "BVCommunication/Actions/Common.h"
#include "BVCommunication/Actions/Lifecycle.h"
#include "BVCommunication/Actions/Relay.h"
#include "BVCommunication/Actions/Service.h"
#include "BVCommunication/Actions/Session.h"
#include "BVCommunication/Hosting/Housekeeping.h"
#include "BVCore/Guards/CatchAll.h"
#include "BVCore/Json/Json.h"
#include "BVCore/Logging/Log.h"
#include "SiteSessionService/Sessions/Session.h"

namespace bv::siteSession {
namespace {

constexpr std::chrono::seconds HealthCheckPeriod(30);

/// Far longer than the directory services try to start a service.
constexpr std::chrono::minutes StartupLimit(30);

/// Empty when the service is well, and otherwise the members that say in a log record what is wrong.
std::string checkHealth(const Service& service)
{
    // A service in debug mode may stand at a breakpoint.
    const std::optional<std::string> reply =
        sendPing(service.getServiceURL(), service.isDebug() ? msg::DefaultTimeout : msg::NoticeTimeout);
    if (!reply)
        return R"("Reason": "Ping message could not be delivered")";
    if (*reply != actions::Ping)
        return R"("Reason": "Invalid ping response", "PingResponse": ")" + *reply + '"';
    return {};
}

} // namespace

void Session::broadcast(const JsonDocument& message, MessageType type, ServiceID excluded)
{
    post([=, this] {
        const auto isReceiver = [&](const Service& service) {
            return service.isRunning() && service.getServiceID() != excluded;
        };
        broadcastImpl(copyServices(isReceiver), message, type);
    });
}

void Session::startRunWorker()
{
    post([this] { runWorker(); });
}

void Session::startShowWorker(ServiceID id)
{
    post([this, id] { showWorker(id); });
}

void Session::startHealthCheck()
{
    const std::lock_guard lock(m_mutex);
    m_healthCheck.emplace("Session::healthCheckWorker", [weakSelf = weak_from_this()] {
        if (const std::shared_ptr<Session> self = weakSelf.lock())
            self->healthCheckWorker();
        return scaledPeriod(HealthCheckPeriod);
    });
}

void Session::updateRelayReceivers(const std::string& shelfUrl) const
{
    JsonDocument message = makeRequest(actions::relay::SetReceivers);
    JsonValue receivers(rapidjson::kArrayType);
    const auto add = [&](const std::string& url, const std::string& name) {
        JsonValue receiver(rapidjson::kObjectType);
        receiver.AddMember(JsonValue(keys::service::Url, message.GetAllocator()), JsonValue(url, message.GetAllocator()),
                           message.GetAllocator());
        receiver.AddMember(JsonValue(keys::service::Name, message.GetAllocator()),
                           JsonValue(name, message.GetAllocator()), message.GetAllocator());
        receivers.PushBack(receiver, message.GetAllocator());
    };
    if (!isShuttingDown()) {
        for (const Service& service : copyServices([](const Service& one) { return one.isAlive() && !one.isRelay(); }))
            add(service.getServiceURL(), service.getServiceName());
        if (!shelfUrl.empty())
            add(shelfUrl, "ShelfService");
    }
    message.AddMember(JsonValue(keys::relay::Receivers, message.GetAllocator()), receivers, message.GetAllocator());
    broadcastImpl(copyServices(&Service::isRelay), message, MessageType::Execute);
}

void Session::stopRelay() const
{
    // The relay ends without a reply, so the transfer is bound to fail.
    for (const Service& relay : copyServices(&Service::isRelay))
        msg::sendAsync("", relay.getServiceURL(), MessageType::Execute,
                       makeRequest(actions::lifecycle::EmergencyShutdown).toJson(), msg::NoticeTimeout);
}

void Session::sendShutdownToServices(bool isEmergency)
{
    std::vector<JsonDocument> messages;
    if (!isEmergency)
        messages.push_back(makeRequest(actions::lifecycle::PreShutdown).add(keys::session::ID, getSessionID()));
    messages.emplace_back()
        .add(keys::session::Exists, false)
        .add(keys::Action, isEmergency ? actions::lifecycle::EmergencyShutdown : actions::lifecycle::Shutdown);

    // Not through the outbox, which a service that hangs in "Run" would block.
    std::thread([self = shared_from_this(), receivers = copyServices(&Service::isShuttingDown), messages] {
        catchAll("Session::sendShutdownToServices", [&] {
            for (const JsonDocument& message : messages)
                self->broadcastImpl(receivers, message, MessageType::Execute);
        });
    }).detach();

    const std::lock_guard lock(m_mutex);
    removeServices(&Service::isDebug);
}

JsonDocument Session::buildBroadcastDocument(const char* action, const ServiceBase& subject) const
{
    return makeRequest(action)
        .add(keys::service::ID, subject.getServiceID())
        .add(keys::service::Url, subject.getServiceURL())
        .add(keys::service::Name, subject.getServiceName())
        .add(keys::service::Type, subject.getServiceType())
        .add(keys::session::ID, getSessionID());
}

void Session::post(std::function<void()> job)
{
    const std::lock_guard lock(m_mutex);
    if (m_outbox.empty())
        std::thread(&Session::workOffOutbox, shared_from_this()).detach();
    m_outbox.push_back(std::move(job));
}

void Session::workOffOutbox()
{
    for (std::unique_lock lock(m_mutex); !m_outbox.empty(); m_outbox.pop_front()) {
        const std::function<void()> job = std::move(m_outbox.front());
        lock.unlock();
        catchAll("Session::workOffOutbox", job);
        lock.lock();
    }
}

void Session::broadcastImpl(const std::vector<Service>& receivers, const JsonDocument& message, MessageType type) const
{
    const std::string text = message.toJson();
    for (const Service& service : receivers) {
        std::string reply;
        if (!service.getServiceURL().empty() &&
            !msg::send("", service.getServiceURL(), type, text, reply, msg::NoticeTimeout, msg::LogRequest))
            BV_LOG_ERROR("Failed to send broadcast message to service { " + service.getLogText(getSessionID()) + " }");
    }
}

void Session::runWorker()
{
    for (const Service& service : copyServices([](const Service& one) { return one.isAlive() && !one.isRunning(); })) {
        if (isShuttingDown()) {
            BV_LOG_WARNING("Session is shutting down. Run command will not be sent { \"SessionID\": \"" +
                           getSessionID() + "\" }");
            return;
        }

        // No short time limit: the model opens the project in this request.
        JsonDocument request = makeRequest(actions::lifecycle::Run);
        request.add(keys::lifecycle::RunData, getServiceRunData(service.getServiceID()));
        if (!executeRequest(service.getServiceURL(), request, msg::DefaultTimeout)) {
            BV_LOG_ERROR("Failed to send run command to service { " + service.getLogText(getSessionID()) + " }");
            continue;
        }

        const std::lock_guard lock(m_mutex);
        for (Service& member : m_services) {
            if (member.getServiceID() == service.getServiceID())
                member.setRunning(member.isAlive());
        }
    }
}

void Session::showWorker(ServiceID id)
{
    try {
        std::unique_lock lock(m_mutex);
        if (m_isShuttingDown) {
            BV_LOG_WARNING("Session is shutting down. Show command will not be processed { \"SessionID\": \"" +
                           getSessionID() + "\" }");
            return;
        }
        Service& service = getServiceFromID(id);
        if (!service.isHidden()) {
            BV_LOG_WARNING("Service is not hidden { " + service.getLogText(getSessionID()) + " }");
            return;
        }
        service.setHidden(false);
        const JsonDocument introduction = buildBroadcastDocument(actions::lifecycle::ServiceConnected, service);
        lock.unlock();
        broadcast(introduction, MessageType::Execute, id);
    } catch (const std::exception& error) {
        BV_LOG_ERROR("Show worker failed with exception { \"ServiceID\": " << id << ", \"SessionID\": \""
                                                                           << getSessionID() << "\", \"Exception\": \""
                                                                           << error.what() << "\" }");
        m_reports.serviceFailed(getSessionID(), id);
    }
}

void Session::healthCheckWorker()
{
    if (isShuttingDown())
        return findEndedServices();

    for (const Service& service : copyServices(&Service::isAlive)) {
        const std::string fault = checkHealth(service);
        if (fault.empty())
            continue;

        // The service may have left in good order since the round began.
        const auto isStillAlive = [&](const Service& one) {
            return one.isAlive() && one.getServiceID() == service.getServiceID();
        };
        if (isShuttingDown() || copyServices(isStillAlive).empty())
            continue;

        BV_LOG_ERROR("Service health check failed { " + service.getLogText(getSessionID()) + ", " + fault + " }");
        return m_reports.serviceFailed(getSessionID(), service.getServiceID());
    }
    checkStartupLimit();
}

/// A member that never confirms itself is never pinged, and would keep the project locked for good.
void Session::checkStartupLimit()
{
    const bool waitsForDeveloper = !copyServices(&Service::isDebug).empty();
    if (waitsForDeveloper || std::chrono::steady_clock::now() - m_creationTime < scaledPeriod(StartupLimit))
        return;

    if (const std::vector<Service> missing = copyServices(&Service::isRequested); !missing.empty()) {
        BV_LOG_ERROR("Service has never confirmed itself { " + missing.front().getLogText(getSessionID()) + " }");
        m_reports.serviceFailed(getSessionID(), missing.front().getServiceID());
    }
}

void Session::findEndedServices()
{
    for (const Service& service : copyServices(&Service::isShuttingDown)) {
        if (!executeUnlogged(service.getServiceURL(), makeRequest(actions::Ping)))
            m_reports.serviceEnded(shared_from_this(), service.getServiceID());
    }
}

} // namespace bv::siteSession
