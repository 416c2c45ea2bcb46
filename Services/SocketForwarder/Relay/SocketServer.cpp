/*
 * Serves the calls of the host's threads and passes on to the event loop what concerns the client.
 * Some requests are answered at once; messages for the client are queued in m_posted and run one
 * by one on the event loop. Their bytes are counted from posting until the socket has written
 * them, and senders wait while that count is too high. The same count decides when the client's
 * next frame is taken, so a slow client holds back both directions.
 */
#include "SocketForwarder/Relay/SocketServer.h"

#include "BVCommunication/Actions/Common.h"
#include "BVCommunication/Actions/Lifecycle.h"
#include "BVCommunication/Actions/Logger.h"
#include "BVCommunication/Actions/Relay.h"
#include "BVCommunication/Actions/Service.h"
#include "BVCommunication/Hosting/Housekeeping.h"
#include "BVCore/Guards/CatchAll.h"
#include "BVCore/Json/Json.h"
#include "BVCore/Logging/Log.h"
#include "BVCore/Service/ReturnMessage.h"
#include "BVSystem/Processes/AppExitCode.h"
#include "BVSystem/Processes/EndProcess.h"

#include <algorithm>

namespace bv::relay {

SocketServer& SocketServer::instance()
{
    // The object and its timer belong to the thread that creates them, and Qt runs the posted work
    // on that same thread.
    static SocketServer* const server = new SocketServer;
    return *server;
}

SocketServer::SocketServer()
{
    m_systemInformation.initialize();
    connect(&m_keepAliveTimer, &QTimer::timeout, this, &SocketServer::keepAlive);
}

ServiceDebugInformation SocketServer::getDebugInformation() const
{
    ServiceDebugInformation information;
    information.setServiceName(serviceNames::Relay);
    information.setServiceUrl(m_addresses.serviceUrl);
    information.setServiceWebsocketUrl(m_addresses.websocketHost + ':' + std::to_string(m_addresses.websocketPort));
    information.setCurrentProcessID();
    return information;
}

std::string SocketServer::performAction(const std::string& json, const std::string& senderIP)
{
    namespace lifecycle = actions::lifecycle;

    JsonDocument request;
    request.parse(json);
    const std::string action = json::getString(request, keys::Action);
    BV_LOG(INBOUND_MESSAGE_LOG, "Received HTTP execute message \"" + action + '"');

    if (action == actions::Ping)
        return actions::Ping;
    if (action == actions::service::GetSystemInformation)
        return getSystemInformation();
    if (action == actions::relay::CheckStartupCompleted)
        return checkStartupCompleted(request);
    // This does not return: the process ends on the host's thread, and the caller gets no reply.
    if (action == lifecycle::ShutdownRequested || action == lifecycle::EmergencyShutdown)
        shutdown();

    if (action == actions::relay::SetReceivers) {
        std::map<std::string, std::string> receivers;
        // Entries that are not objects are skipped, and of two with the same address the first is
        // kept.
        for (const JsonValue& receiver : json::getArray(request, keys::relay::Receivers))
            if (receiver.IsObject())
                receivers.emplace(json::getString(receiver.GetObject(), keys::service::Url),
                                  json::getString(receiver.GetObject(), keys::service::Name));
        m_permissions.setReceivers(std::move(receivers));
        return ReturnMessage::toJson(ReturnMessage::Ok);
    }

    // New log flags are applied here and also passed on to the client; the other actions admitted
    // below are only passed on.
    if (action == actions::logger::SetFlags) {
        applyLogFlags(request, keys::logger::Flags);
    } else if (action != lifecycle::Initialize && action != lifecycle::Run && action != actions::GetDebugInfo) {
        BV_LOG_ERROR("Received HTTP execute message (not yet suported by relay service): " + action);
        return {};
    }
    // Ok means that the message is queued, not that the client has it. The call may wait here for
    // room in the client's queue.
    postForClient("SocketServer::performAction", json, senderIP);
    return ReturnMessage::toJson(ReturnMessage::Ok);
}

void SocketServer::queueAction(const std::string& json, const std::string& senderIP)
{
    JsonDocument request;
    // Text that cannot be parsed has an empty action and is still passed on to the client.
    const bool parsed = request.fromJson(json);
    const std::string action = parsed ? json::getString(request, keys::Action) : std::string();
    BV_LOG(QUEUED_INBOUND_MESSAGE_LOG, "Received HTTP queue message: " + action);
    // The end of the session does not wait for a client that takes nothing.
    if (action == actions::lifecycle::ShutdownRequested)
        return post("SocketServer::queueAction", [this] { shutdown(); });
    postForClient("SocketServer::queueAction", json, senderIP);
}

std::string SocketServer::checkStartupCompleted(const JsonDocument& request)
{
    if (!m_isListening)
        return ReturnMessage::toJson(ReturnMessage::False);

    ServiceInitData session;
    session.setFromJsonObject(json::getObject(request, keys::lifecycle::IniData));
    m_permissions.setSession(session);
    startSessionServiceHealthCheck(session.getSessionServiceURL());

    // A client that never comes would otherwise keep its project locked for good.
    post("SocketServer::checkStartupCompleted", [this] {
        // m_client is used on the event loop, so it is looked at there. A client that is already
        // connected has started the check itself, and may have stopped it since by a control
        // message.
        if (!m_client)
            startInactivityCheck();
    });
    return ReturnMessage::toJson(ReturnMessage::True);
}

std::string SocketServer::getSystemInformation()
{
    // Requests on several host threads may use m_systemInformation at the same time.
    const std::lock_guard lock(m_routeMutex);
    JsonDocument reply;
    addSystemLoad(reply, m_systemInformation);
    return reply.add(keys::service::Type, serviceNames::Relay).toJson();
}

void SocketServer::shutdown()
{
    BV_LOG_DETAILED("Shutting down relay service");
    endProcess(AppExitCode::Success);
}

void SocketServer::post(const char* functionName, std::function<void()> work)
{
    {
        const std::lock_guard lock(m_postedMutex);
        m_posted.emplace_back(functionName, std::move(work));
    }
    // Each entry gets exactly one call, made after the entry is in the queue, so runPosted always
    // finds one. The queued connection defers the work even when the caller is on the event loop.
    QMetaObject::invokeMethod(this, "runPosted", Qt::QueuedConnection);
}

// Must not be called on the event loop, since a wait there would block the very work that makes
// room.
void SocketServer::postForClient(const char* functionName, const std::string& json, const std::string& senderIP)
{
    {
        std::unique_lock lock(m_clientQueueMutex);
        // A message larger than the bound passes alone.
        const auto hasRoom = [&] {
            // The bound is 16 MiB. With 10 MiB queued, a message of 5 MiB passes and one of 7 MiB
            // waits; with nothing queued, one of 40 MiB passes.
            const size_t queued = m_postedForClient + m_socketBacklog;
            return m_inTransfer || queued == 0 || queued + json.size() <= ClientQueueBytes;
        };
        if (!hasRoom()) {
            // While this is above zero, clientHasRoom is false, so no further client request adds
            // to the load.
            ++m_waitingSenders;
            m_clientQueueRoom.wait(lock, hasRoom);
            --m_waitingSenders;
        }
        // Counted under the lock that the check held, so two senders cannot take the same room.
        m_postedForClient += json.size();
    }
    post(functionName, [=, this] {
        try {
            sendQueueWSMessage(senderIP, json);
        } catch (...) {
            // The bytes must be given back on failure too, or they would take up room for good and
            // later senders could wait forever.
            noteClientBacklog(json.size());
            throw;
        }
        noteClientBacklog(json.size());
    });
}

void SocketServer::noteClientBacklog(size_t written)
{
    // The encryption and the frames' heads add a little to what is written, so the backlog is rather too small.
    const size_t backlog = m_client && m_handedToClient > m_writtenToClient ? m_handedToClient - m_writtenToClient : 0;
    {
        const std::lock_guard lock(m_clientQueueMutex);
        // The bytes leave the posted count in the same locked step in which the socket's backlog
        // is renewed, so no sender sees them missing from both. Callers that only renew the
        // backlog pass 0.
        m_postedForClient -= std::min(written, m_postedForClient);
        m_socketBacklog = backlog;
    }
    // Wakes all, because the waiting messages differ in size and a small one may fit where a large
    // one does not.
    m_clientQueueRoom.notify_all();
    takeClientFrameLater();
}

// True below 8 MiB, half of the 16 MiB bound. Host threads may queue more as soon as the lock is
// released, so the answer is a momentary one.
bool SocketServer::clientHasRoom()
{
    const std::lock_guard lock(m_clientQueueMutex);
    // Half the bound, so that what the next request causes has room beside what still waits.
    return m_waitingSenders == 0 && m_postedForClient + m_socketBacklog < ClientQueueBytes / 2;
}

void SocketServer::setInTransfer(bool inTransfer)
{
    {
        const std::lock_guard lock(m_clientQueueMutex);
        m_inTransfer = inTransfer;
    }
    // At the start of a transfer this releases senders that already wait, as they would otherwise
    // block while the event loop waits for a reply.
    m_clientQueueRoom.notify_all();
}

void SocketServer::runPosted()
{
    std::pair<const char*, std::function<void()>> posted;
    {
        const std::lock_guard lock(m_postedMutex);
        // Moved out and run after the lock is released, because the work may itself call post,
        // which takes the same mutex.
        posted = std::move(m_posted.front());
        m_posted.pop_front();
    }
    catchAll(posted.first, posted.second);
}

} // namespace bv::relay
