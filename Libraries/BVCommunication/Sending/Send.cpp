#include "BVCommunication/Sending/Send.h"

#include "BVCommunication/Sending/HttpsClient.h"
#include "BVCommunication/Sending/TimeoutManager.h"
#include "BVCommunication/Sending/WorkerLanes.h"
#include "BVCore/Logging/Log.h"
#include "BVSystem/Processes/EndProcess.h"

#include <mutex>

namespace bv::intern {
namespace {

struct LastError {
    std::mutex mutex;
    std::string text;
};

/// Never destroyed, because background senders may still fail while the process exits.
LastError& lastError()
{
    static LastError* const error = new LastError;
    return *error;
}

thread_local bool isThreadEnding = false;

struct ThreadClient {
    ~ThreadClient() { isThreadEnding = true; }

    std::optional<HttpsClient> client;
};

/// The client that keeps the calling thread's connections, or else one that is created in `single`.
HttpsClient& chooseClient(bool reuseConnections, std::optional<HttpsClient>& single)
{
    // Static objects send their farewells after the thread's own objects are gone.
    if (isThreadEnding)
        return single.emplace();

    thread_local ThreadClient kept;
    if (reuseConnections)
        return kept.client ? *kept.client : kept.client.emplace();
    kept.client.reset();
    return single.emplace();
}

std::string quotedMember(const char* name, const std::string& value)
{
    return '"' + std::string(name) + "\": \"" + value + '"';
}

std::string describeRoute(const std::string& sender, const std::string& receiver, MessageType type)
{
    const std::string label =
        type == MessageType::Execute || type == MessageType::Queue ? toString(type) : "Execute one way TLS";
    return quotedMember("Sender", sender) + ", " + quotedMember("Receiver", receiver) + ", " +
           quotedMember("Endpoint", label);
}

void reportFailure(const TransferFailure& failure, const std::string& route, msg::RequestFlags flags)
{
    const std::string text = "{ " + quotedMember("Error message", failure.message) + ", " +
                             quotedMember("Error buffer", failure.detail) + ", " + route + " }";
    {
        const std::lock_guard lock(lastError().mutex);
        lastError().text = text;
    }
    if (flags.has(msg::LogRequest))
        BV_LOG_AS("bv::msg::send", ERROR_LOG, "Message sent failed: " + text);
    if (flags.has(msg::ExitOnFailure))
        endProcess(AppExitCode::SendFailed);
}

void sendAsyncWorker(const std::string& sender, const std::list<std::string>& receivers, MessageType type,
                     const std::string& message, int timeout, msg::RequestFlags flags)
{
    for (const std::string& receiver : receivers) {
        std::string response;
        if (!msg::send(sender, receiver, type, message, response, timeout, flags))
            BV_LOG_AS("bv::intern::sendAsyncWorker", ERROR_LOG,
                      "[ASYNC] Failed to send message to \"" + receiver + '"');
    }
}

} // namespace
} // namespace bv::intern

namespace bv::msg {

bool send(const std::string& sender, const std::string& receiver, MessageType type, const std::string& message,
          std::string& response, int timeout, RequestFlags flags)
{
    const bool isLogged = flags.has(LogRequest);
    if (receiver.empty()) {
        if (isLogged)
            BV_LOG_WARNING("Receiver url is empty. Ignoring message...");
        return false;
    }
    if (receiver == sender) {
        if (isLogged)
            BV_LOG_WARNING("Receiver is the same as sender: \"" + receiver + "\". Ignoring message...");
        return true;
    }

    const auto route = [&] { return intern::describeRoute(sender, receiver, type); };
    if (isLogged)
        BV_LOG(OUTGOING_MESSAGE_LOG, "Sending message to { " + route() + " }. Message: \"" + message + '"');
    if (timeout < 1)
        timeout = intern::TimeoutManager::getTimeout();

    std::optional<intern::TransferFailure> failure;
    try {
        std::optional<intern::HttpsClient> single;
        failure = intern::chooseClient(!flags.has(NoConnectionReuse), single)
                      .post(receiver, type, message, response, std::chrono::seconds(timeout));
    } catch (const intern::UnsendableRequest& error) {
        BV_LOG_ERROR(error.what());
        return false;
    }

    if (failure)
        intern::reportFailure(*failure, route(), flags);
    else if (isLogged)
        BV_LOG(OUTGOING_MESSAGE_LOG, ".. Message sent successful { " + route() + " }. Response = \"" + response + '"');
    return !failure;
}

void sendAsync(const std::string& sender, const std::string& receiver, MessageType type, std::string message,
               int timeout, RequestFlags flags)
{
    sendAsync(sender, std::list{receiver}, type, std::move(message), timeout, flags);
}

void sendAsync(const std::string& sender, const std::list<std::string>& receivers, MessageType type,
               std::string message, int timeout, RequestFlags flags)
{
    intern::WorkerLanes::instance().run(receivers, [=, message = std::move(message)] {
        intern::sendAsyncWorker(sender, receivers, type, message, timeout, flags);
    });
}

std::string getLastError()
{
    const std::lock_guard lock(intern::lastError().mutex);
    return intern::lastError().text;
}

} // namespace bv::msg
