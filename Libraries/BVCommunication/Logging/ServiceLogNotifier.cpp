#include "BVCommunication/Logging/ServiceLogNotifier.h"

#include "BVCommunication/Actions/Common.h"
#include "BVCommunication/Actions/Logger.h"
#include "BVCommunication/Sending/HttpsClient.h"
#include "BVCore/Json/Json.h"
#include "BVCore/Logging/LogDispatcher.h"
#include "BVSystem/Machine/OperatingSystem.h"

#include <iostream>

namespace bv {
namespace {

/// Every thread that logs waits for the logger.
constexpr std::chrono::seconds TimeLimit(5);

bool namesLogger(const std::string& url)
{
    return !url.empty() && !url.starts_with("//");
}

/// A process of the back end sends its records on the route that needs the certificate, and the logger keeps them as
/// they are. Any other process can only send them as those of a user whose login it proves.
bool hasCertificate()
{
    return !OperatingSystem::getEnvironmentVariableString("BRAVINE_SERVER_CERT").empty() &&
           !OperatingSystem::getEnvironmentVariableString("BRAVINE_SERVER_CERT_KEY").empty();
}

/// Set while the thread talks to the logger. A record logged meanwhile, by whatever lies below, would come back to a
/// thread that holds the mutex, and is dropped instead.
thread_local bool isTalkingToLogger = false;

struct TalkToLogger {
    TalkToLogger() { isTalkingToLogger = true; }
    ~TalkToLogger() { isTalkingToLogger = false; }
};

} // namespace

ServiceLogNotifier::ServiceLogNotifier()
{
    setCustomDeleteLogNotifier(true);
    setLoggingServiceURL(OperatingSystem::getEnvironmentVariableString("BRAVINE_LOGGING_URL"));
}

ServiceLogNotifier::~ServiceLogNotifier() = default;

ServiceLogNotifier& ServiceLogNotifier::instance()
{
    static ServiceLogNotifier* const notifier = new ServiceLogNotifier;
    return *notifier;
}

ServiceLogNotifier& ServiceLogNotifier::initialize(const std::string& serviceName, const std::string& loggingServiceUrl,
                                                   bool addConsoleReceiver)
{
    LogDispatcher& dispatcher = LogDispatcher::initialize(serviceName, addConsoleReceiver);
    ServiceLogNotifier& notifier = instance();
    // A second call must not make every record arrive twice.
    dispatcher.forgetReceiver(&notifier);
    dispatcher.addReceiver(&notifier);
    if (namesLogger(loggingServiceUrl))
        notifier.setLoggingServiceURL(loggingServiceUrl);
    return notifier;
}

void ServiceLogNotifier::setLoggingServiceURL(const std::string& url)
{
    const TalkToLogger talking;
    const std::lock_guard lock(m_mutex);
    std::string reply;
    if (!namesLogger(url))
        m_url.clear();
    else if (post(url, MessageType::ExecuteOneWayTls, JsonDocument().add(keys::Action, actions::Ping).toJson(), reply) &&
             reply == actions::Ping)
        m_url = url;
}

std::string ServiceLogNotifier::loggingServiceURL() const
{
    const std::lock_guard lock(m_mutex);
    return m_url;
}

void ServiceLogNotifier::setProofOfLogin(const JsonDocument& proof)
{
    const std::lock_guard lock(m_mutex);
    m_proof = proof.toJson();
}

void ServiceLogNotifier::log(const LogMessage& message)
{
    if (isTalkingToLogger)
        return;
    const TalkToLogger talking;
    const std::lock_guard lock(m_mutex);
    if (m_url.empty())
        return;

    const bool isBackEnd = hasCertificate();
    if (!isBackEnd && m_proof.empty())
        return;
    try {
        JsonDocument request;
        request.add(keys::Action, actions::logger::Log).add(keys::logger::LogMessage, message);
        if (!isBackEnd) {
            JsonDocument proof;
            proof.parse(m_proof);
            for (const auto& member : proof.GetObject())
                request.add(member.name.GetString(), member.value);
        }
        const MessageType route = isBackEnd ? MessageType::Execute : MessageType::ExecuteOneWayTls;
        if (std::string reply; !post(m_url, route, request.toJson(), reply)) {
            std::cout << "Failed to send log message" << std::endl;
            m_url.clear();
        }
    } catch (const std::exception& error) {
        std::cout << "[FATAL] Error while logging: " << error.what() << std::endl;
    } catch (...) {
        std::cout << "[FATAL] Error while logging: Unknown Error" << std::endl;
    }
}

bool ServiceLogNotifier::post(const std::string& url, MessageType route, const std::string& request,
                              std::string& reply)
{
    try {
        if (!m_client)
            m_client = std::make_unique<intern::HttpsClient>();
        return !m_client->post(url, route, request, reply, TimeLimit);
    } catch (const intern::UnsendableRequest&) {
        return false;
    }
}

} // namespace bv
