#pragma once

#include "BVCommunication/Hosting/PeriodicTask.h"
#include "BVCommunication/Relay/RelayedMessageHandler.h"
#include "BVCore/Service/ServiceDebugInformation.h"
#include "BVSystem/Machine/SystemInformation.h"
#include "SocketForwarder/Relay/ClientPermissions.h"

#include <QObject>
#include <QSslError>
#include <QTimer>

#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <utility>

class QWebSocket;
class QWebSocketServer;

namespace bv::relay {

struct RelayAddresses {
    std::string serviceUrl;
    /// A numeric address.
    std::string websocketHost;
    uint16_t websocketPort = 0;
};

/// Stands in for a session's client, which has neither an address nor a certificate. It serves one client, and ends the
/// process when that client or the site session service is gone.
///
/// The host's threads call the two routes. Everything about the websocket happens on the thread of the event loop, one
/// frame at a time, so a service's reply reaches the client before what the service queued while it worked.
class SocketServer : public QObject {
    Q_OBJECT

public:
    /// The first call must come from the thread of the event loop. Never destroyed.
    static SocketServer& instance();

    void setAddresses(RelayAddresses addresses) { m_addresses = std::move(addresses); }
    const std::string& getServiceURL() const { return m_addresses.serviceUrl; }
    ServiceDebugInformation getDebugInformation() const;

    /// False, with the reason logged, when the websocket server cannot listen.
    bool startServer();

    /// Neither waits for what it passes on to the client.
    std::string performAction(const std::string& json, const std::string& senderIP);
    void queueAction(const std::string& json, const std::string& senderIP);

Q_SIGNALS:
    void responseReceived();
    void connectionClosed();

private:
    /// The most of messages for the client that the relay holds while the client has not taken them; one larger
    /// message passes alone. A few seconds of what a client takes on a slow line.
    static constexpr size_t ClientQueueBytes = 16 << 20;

    SocketServer();

    // SocketServer.cpp
    std::string checkStartupCompleted(const JsonDocument& request);
    std::string getSystemInformation();
    [[noreturn]] void shutdown();
    /// Runs the work on a later turn of the event loop, in the order of the calls.
    void post(const char* functionName, std::function<void()> work);
    /// Posts a message for the client once what the client has not yet taken leaves room for it, so that a slow client
    /// slows down its services rather than filling the relay. Waits not while the event loop is in a transfer, which
    /// may be waiting for the very service that sends.
    void postForClient(const char* functionName, const std::string& json, const std::string& senderIP);
    /// On the event loop: `written` bytes of posted messages have gone into the socket (or were dropped).
    void noteClientBacklog(size_t written);
    /// Whether what the client has not yet taken leaves room for more, and no sender waits for it.
    bool clientHasRoom();
    void setInTransfer(bool inTransfer);
    /// The work posted first; one turn of the event loop for each call of post.
    Q_INVOKABLE void runPosted();

    // Websocket.cpp
    void onNewConnection();
    void onSslErrors(const QList<QSslError>& errors);
    void socketDisconnected();
    void slotSocketClosed();
    void messageReceived(const QString& message);
    /// Takes the client's next frame on a later turn of the event loop, once the client's queue has room: a request's
    /// answer and what the request causes services to send wait in the relay, so a client that takes nothing sends no
    /// further request on to the services.
    void takeClientFrameLater();
    /// Answers a request for which no room is left among those that wait, with the reason.
    void refuseClientFrame(std::string frame);
    void takeClientFrame();
    void slotProcessMessage(std::string frame);
    void processControlMessage(const std::string& message);
    /// The receiver's reply, or the reason why the request is refused. A failed transfer ends the process.
    std::string relayToHttp(RelayedMessageHandler::Request request);
    void sendQueueWSMessage(const std::string& senderIP, const std::string& message);
    void writeFrame(std::string frame);

    // Liveness.cpp
    void noteActivity() { m_lastActivity = std::chrono::steady_clock::now(); }
    void startInactivityCheck();
    void keepAlive();
    void startSessionServiceHealthCheck(const std::string& url);
    PeriodicTask::Pause sssHealthCheckWorker(const std::string& url);

    RelayAddresses m_addresses;
    ClientPermissions m_permissions;
    std::atomic<bool> m_isListening = false;

    /// Guards the two members below it against concurrent requests.
    std::mutex m_routeMutex;
    SystemInformation m_systemInformation;
    std::optional<PeriodicTask> m_healthCheck;

    /// The work that post hands to the event loop. It passes through this lock of ours rather than inside Qt's call,
    /// so that the thread sanitizer sees its order.
    std::mutex m_postedMutex;
    std::deque<std::pair<const char*, std::function<void()>>> m_posted;

    /// What the client has not yet taken: messages posted for it, and what its socket still holds.
    std::mutex m_clientQueueMutex;
    std::condition_variable m_clientQueueRoom;
    size_t m_postedForClient = 0;
    size_t m_socketBacklog = 0;
    /// The senders that wait for room; while there are any, the queue is full.
    size_t m_waitingSenders = 0;
    bool m_inTransfer = false;
    /// On the event loop: the bytes of the frames given to the client's socket, and what it has written of them.
    uint64_t m_handedToClient = 0;
    uint64_t m_writtenToClient = 0;
    /// On the event loop: the client's frames that wait for room in its queue, in their order, and their bytes.
    std::deque<std::string> m_clientFrames;
    size_t m_clientFrameBytes = 0;
    bool m_clientFrameTakePosted = false;

    RelayedMessageHandler m_frames;
    QWebSocketServer* m_server = nullptr;
    QWebSocket* m_client = nullptr;
    QTimer m_keepAliveTimer;
    std::chrono::steady_clock::time_point m_lastActivity;
};

} // namespace bv::relay
