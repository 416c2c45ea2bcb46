/*
 * Keeps a TLS websocket to the relay, sends requests over it and hands queued actions to the
 * receiver on the event loop. Incoming frames are sorted by type: responses wake the sendMessage()
 * call that waits for them, execute requests are answered on the spot, and queued actions collect
 * in m_incoming. From there they move to m_batch and on to the receiver, as long as mayHandOver()
 * allows it. Nested event loops make re-entry normal, so the flags for dispatching, closing and
 * connection state are checked again after every wait. Once an established connection is lost it
 * is not opened again.
 */
#include "DesktopClient/Session/WebsocketClient.h"

#include "BVCommunication/Actions/Relay.h"
#include "BVCore/Json/JsonDocument.h"
#include "BVCore/Json/JsonGetters.h"
#include "BVCore/Logging/Log.h"
#include "BVCore/Logging/LogDispatcher.h"
#include "BVCore/Logging/LogMessage.h"
#include "BVCore/Service/ReturnMessage.h"
#include "BVSystem/Machine/OperatingSystem.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QNetworkRequest>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QTimer>
#include <QWebSocket>
#include <filesystem>

namespace {

// Upper limit for one scheduled pass. With 250 actions waiting, the passes take 100, 100 and 50,
// and the event loop gets a turn between them.
constexpr std::size_t c_passSize = 100;
// 150 seconds, shared by all instances because setConnectionLimit() is static.
int s_connectionLimitMs = 150'000;

std::string kindName(int kind)
{
    switch (kind) {
    case WebsocketClient::Queue: return "Queue";
    case WebsocketClient::Execute: return "Execute";
    default: return "Control";
    }
}

/// The installation's authority: named by BRAVINE_CA_CERT, beside the program, or in the development tree.
std::string findAuthority()
{
    // With an error code, exists() reports a failed check as false instead of throwing, so an
    // unreadable place just leads on to the next candidate.
    std::error_code ignored;
    if (std::string path = bv::OperatingSystem::getEnvironmentVariableString("BRAVINE_CA_CERT");
        !path.empty() && std::filesystem::exists(path, ignored)) {
        BV_LOG_AS("WebsocketClient::WebsocketClient", bv::DETAILED_LOG,
                  "Using global certificate file (BRAVINE_CA_CERT)");
        return path;
    }
    if (std::string path = bv::OperatingSystem::getCurrentExecutableDirectory() + "/Certificates/ca.pem";
        std::filesystem::exists(path, ignored)) {
        BV_LOG_AS("WebsocketClient::WebsocketClient", bv::DETAILED_LOG, "Using local certificate file");
        return path;
    }
    BV_LOG_AS("WebsocketClient::WebsocketClient", bv::DETAILED_LOG, "Using development root certificate file");
    // This last candidate is returned without a check for existence. If the file is missing, the
    // constructor fails to open it and logs the path.
    return bv::OperatingSystem::getEnvironmentVariableString("BRAVINE_DEV_ROOT") + "/Deployment/Certificates/ca.pem";
}

QString relayUrl(const std::string& relayAddress)
{
    // The relay's certificate names localhost, not the loopback address.
    QString url = QString::fromStdString("wss://" + relayAddress);
    url.replace("127.0.0.1", "localhost");
    return url;
}

} // namespace

void WebsocketClient::setConnectionLimit(int milliseconds)
{
    s_connectionLimitMs = milliseconds;
}

WebsocketClient::WebsocketClient(const std::string& relayAddress, const std::string& sessionSecret,
                                 ActionReceiver receiver)
    : m_socket(std::make_unique<QWebSocket>(QString(), QWebSocketProtocol::Version13)), m_url(relayUrl(relayAddress)),
      m_secret(sessionSecret), m_receiver(std::move(receiver))
{
    // Each early return below leaves m_certificateLoaded false and the socket unopened. The object
    // still exists, but ensureConnection() then refuses at once, so every sendMessage() returns
    // false without waiting.
    const std::string path = findAuthority();
    QFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::ReadOnly)) {
        BV_LOG_ERROR("Failed to open CA certificate file \"" + path + "\"");
        return;
    }
    const QList<QSslCertificate> authorities = QSslCertificate::fromDevice(&file, QSsl::Pem);
    file.close();
    if (authorities.isEmpty()) {
        BV_LOG_ERROR("No certificate in the CA certificate file \"" + path + "\"");
        return;
    }
    // Only the installation's authority is trusted, never the system's.
    QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
    configuration.setCaCertificates(authorities);
    configuration.setPeerVerifyMode(QSslSocket::VerifyPeer);
    // The configuration must be in place before open(), since the TLS handshake uses what the
    // socket holds when it connects.
    m_socket->setSslConfiguration(configuration);
    m_certificateLoaded = true;

    // The signals are connected before open() so that no outcome of the first attempt is missed.
    // The constructor does not wait for that outcome; the first sendMessage() does, through
    // ensureConnection().
    connect(m_socket.get(), &QWebSocket::connected, this, &WebsocketClient::slotConnected);
    connect(m_socket.get(), &QWebSocket::disconnected, this, &WebsocketClient::slotSocketDisconnected);
    connect(m_socket.get(), &QWebSocket::sslErrors, this, &WebsocketClient::slotSslErrors);
    open();
}

WebsocketClient::~WebsocketClient()
{
    // Both flags make mayHandOver() false, so the events processed at the end of the destructor
    // cannot start another pass into the receiver.
    m_closing = true;
    m_dispatching = true;
    if (m_connected) {
        // Cutting the signals before close() keeps slotSocketDisconnected() from running, which
        // would otherwise emit signals from an object that is being destroyed.
        m_socket->disconnect(this);
        m_socket->close(QWebSocketProtocol::CloseCodeNormal);
        m_connected = false;
    }
    // No waiting for events here: on an idle display none may come.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void WebsocketClient::open()
{
    QNetworkRequest request(m_url);
    // The secret travels as a header of the opening handshake, so it has to be set again for each
    // attempt.
    request.setRawHeader(bv::keys::relay::SecretHeader, QByteArray::fromStdString(m_secret));
    m_socket->open(request);
}

// Waits in a nested event loop until the socket is connected, the session closes or the limit has
// passed. It returns false at once after a lost connection, so requests made after a loss fail
// quickly instead of using up the whole limit.
bool WebsocketClient::ensureConnection()
{
    if (m_connected)
        return true;
    if (m_closing || m_connectionLost || !m_certificateLoaded)
        return false;

    QElapsedTimer elapsed;
    elapsed.start();
    while (!m_connected) {
        if (m_closing || m_connectionLost)
            return false;
        if (m_socket->state() == QAbstractSocket::UnconnectedState)
            open();
        // A failed attempt is retried at most ten times a second.
        QEventLoop loop;
        // connectionAttemptEnded comes only from slotConnected(), so a success ends the wait
        // early, while a failed attempt waits for the 100 ms timer before the next try.
        connect(this, &WebsocketClient::connectionAttemptEnded, &loop, &QEventLoop::quit);
        connect(this, &WebsocketClient::sessionIsClosing, &loop, &QEventLoop::quit);
        QTimer::singleShot(100, &loop, &QEventLoop::quit);
        loop.exec(QEventLoop::ExcludeUserInputEvents);
        // The limit is checked after each wait, so it can be overrun by about one step: with a
        // limit of 250 ms, waits ending near 100, 200 and 300 ms give up at the third.
        if (!m_connected && elapsed.elapsed() > s_connectionLimitMs) {
            BV_LOG_ERROR("Connection to relay service cancelled due to timeout");
            return false;
        }
    }
    return true;
}

// Only an execute request waits and fills the response. For queue and control requests the
// caller's string stays untouched, and true means no more than that the frame was given to the
// socket.
bool WebsocketClient::sendMessage(RequestKind kind, const std::string& receiver, const std::string& message,
                                  std::string& response)
{
    if (!ensureConnection())
        return false;

    // Asked once, so the start and end records appear together or not at all, even if the log
    // flags change during the wait.
    const bool logsOutgoing = bv::LogDispatcher::mayLog(bv::OUTGOING_MESSAGE_LOG);
    if (logsOutgoing)
        BV_LOG(bv::OUTGOING_MESSAGE_LOG, "Sending message to (Receiver = \"" + receiver +
                                             "\"; Endpoint = " + kindName(kind) + "). Message = \"" + message + "\"");

    std::string frame;
    uint64_t messageId = 0;
    switch (kind) {
    case Execute:
        if (!m_handler.createExecuteRequest(receiver, message, frame, messageId)) {
            BV_LOG_ERROR("Could not create relayed message");
            return false;
        }
        break;
    case Queue: frame = m_handler.createQueueRequest(receiver, message); break;
    case Control: frame = m_handler.createControlRequest(message); break;
    default:
        if (kind == 0)
            BV_LOG_ERROR("Manual trigger of response message is forbidden");
        else
            BV_LOG_ERROR("Unknown request type (" + std::to_string(kind) + ")");
        return false;
    }
    m_socket->sendTextMessage(QString::fromStdString(frame));

    if (kind == Execute) {
        // The signals do not say which request they belong to, and code run by the nested loop may
        // send execute requests of its own. Each wake-up therefore checks this messageId again and
        // waits on if another response arrived.
        while (m_connected && !m_closing && m_handler.isWaitingForResponse(messageId)) {
            QEventLoop loop;
            connect(this, &WebsocketClient::responseReceived, &loop, &QEventLoop::quit);
            connect(this, &WebsocketClient::connectionClosed, &loop, &QEventLoop::quit);
            connect(this, &WebsocketClient::sessionIsClosing, &loop, &QEventLoop::quit);
            // A response may have come while the loop was being made.
            if (!m_handler.isWaitingForResponse(messageId))
                break;
            loop.exec(QEventLoop::ExcludeUserInputEvents);
        }
        if (!m_connected || m_closing) {
            m_handler.grabResponse(messageId);
            return false;
        }
        response = m_handler.grabResponse(messageId);
    }

    if (logsOutgoing)
        BV_LOG(bv::OUTGOING_MESSAGE_LOG, "...Sending message to (Receiver = \"" + receiver + "\"; Endpoint = " +
                                             kindName(kind) + ") completed. Response = \"" + response + "\"");
    // Actions that arrived during the wait could not be scheduled, because mayHandOver() is false
    // while a response is outstanding. Without this call they would stay until the next message
    // came in.
    scheduleQueueProcessing();
    return true;
}

void WebsocketClient::updateLogFlags(bv::LogFlags flags)
{
    // Checked here because sendMessage() would otherwise wait for a connection; flags set while
    // there is none are dropped.
    if (!m_connected || m_closing)
        return;
    bv::JsonDocument document;
    bv::JsonValue names(rapidjson::kArrayType);
    bv::addLogFlagsToJsonArray(flags, names, document.GetAllocator());
    document.AddMember("action", "Logger.SetGlobal", document.GetAllocator());
    document.AddMember("Flags", names, document.GetAllocator());
    std::string ignored;
    sendMessage(Control, {}, document.toJson(), ignored);
}

void WebsocketClient::prepareSessionClosing()
{
    // Set before the signal is emitted, so that the waiting loops in ensureConnection() and
    // sendMessage() see it when they wake and return false. m_connected stays as it is, which lets
    // the destructor still close the socket.
    m_closing = true;
    m_incoming.clear();
    m_batch.clear();
    if (m_connected)
        m_socket->disconnect(this);
    Q_EMIT sessionIsClosing();
}

void WebsocketClient::slotConnected()
{
    BV_LOG_DETAILED("Connected to server");
    // This slot runs for one successful connection at most, since a lost one is not reopened; a
    // second connect would deliver each message twice.
    connect(m_socket.get(), &QWebSocket::textMessageReceived, this, &WebsocketClient::slotMessageReceived);
    m_connected = true;
    Q_EMIT connectionAttemptEnded();
}

void WebsocketClient::slotMessageReceived(const QString& text)
{
    const bv::RelayedMessageHandler::Request request = m_handler.requestReceived(text.toStdString());
    switch (request.type) {
    case bv::RelayedMessageHandler::Response: Q_EMIT responseReceived(); break;
    case bv::RelayedMessageHandler::Execute: handleExecuteRequest(request); break;
    case bv::RelayedMessageHandler::Queue:
        if (m_closing) {
            BV_LOG_DETAILED("Ignoring queued message due to session close");
            break;
        }
        m_incoming.push_back(request);
        scheduleQueueProcessing();
        break;
    case bv::RelayedMessageHandler::Invalid: break;
    default: BV_LOG_ERROR("Invalid message type received (" + std::to_string(request.type) + ")");
    }
}

// Answered directly instead of through the queue, so a ping gets its reply even while the client
// waits for a response or a pass is running. Text that is not a JSON object leaves the action
// empty and is answered as a failure.
void WebsocketClient::handleExecuteRequest(const bv::RelayedMessageHandler::Request& request)
{
    bv::JsonDocument document;
    std::string action;
    if (document.fromJson(request.message) && document.IsObject())
        action = bv::json::getString(document, "action");
    const std::string answer =
        action == "Ping" ? std::string("Ping")
                         : bv::ReturnMessage::toJson(bv::ReturnMessage::Failed,
                                                     "Frontend only supports \"Ping\" as execute requests. Received "
                                                     "request: \"" +
                                                         action + "\"");
    m_socket->sendTextMessage(
        QString::fromStdString(m_handler.createResponseRequest(request.receiverUrl, answer, request.messageId)));
    // Writes the answer out now, without waiting for control to return to the event loop.
    m_socket->flush();
}

void WebsocketClient::handOverArrived()
{
    if (m_closing || !m_connected || !mayHandOver())
        return;
    // New arrivals go behind what an earlier pass left over, which keeps the arrival order. The
    // pass limit does not apply here: 130 waiting actions are all handed over in this call.
    m_batch.splice(m_batch.end(), m_incoming);
    dispatchBatch();
}

bool WebsocketClient::mayHandOver() const
{
    return !m_dispatching && !m_closing && !(m_connected && m_handler.anyWaitingForResponse());
}

void WebsocketClient::scheduleQueueProcessing()
{
    // At most one pass is pending at a time. A refusal while dispatching or waiting loses nothing,
    // because dispatchBatch() and a successful sendMessage() call this again when they finish.
    if (m_processingScheduled || m_closing || !m_connected || (m_incoming.empty() && m_batch.empty()) || !mayHandOver())
        return;
    m_processingScheduled = true;
    // The queued call lets the current caller return first, so the receiver is not entered from
    // inside a socket slot or sendMessage().
    QMetaObject::invokeMethod(this, &WebsocketClient::slotProcessMessageQueue, Qt::QueuedConnection);
}

void WebsocketClient::slotProcessMessageQueue()
{
    m_processingScheduled = false;
    if (!mayHandOver())
        return;
    // A batch left over from an interrupted pass is finished before anything newer is taken.
    if (m_batch.empty())
        for (std::size_t taken = 0; taken < c_passSize && !m_incoming.empty(); ++taken) {
            m_batch.push_back(std::move(m_incoming.front()));
            m_incoming.pop_front();
        }
    dispatchBatch();
}

void WebsocketClient::dispatchBatch()
{
    m_dispatching = true;
    try {
        // Checked before each action, because the receiver can run event loops in which the
        // connection drops or the session closes.
        while (!m_batch.empty() && m_connected && !m_closing) {
            // The action is moved out and removed before the call, since the receiver may cause
            // m_batch to be cleared. An action that throws is therefore not repeated; those behind
            // it stay in m_batch for the pass scheduled below.
            const bv::RelayedMessageHandler::Request request = std::move(m_batch.front());
            m_batch.pop_front();
            m_receiver(request.message, request.receiverUrl);
        }
    } catch (const std::exception& error) {
        BV_LOG_ERROR(error.what());
    }
    m_dispatching = false;
    scheduleQueueProcessing();
}

void WebsocketClient::dispatchQueueRequest(const bv::RelayedMessageHandler::Request& request)
{
    // The earlier value is restored at the end because a disconnect can arrive while
    // dispatchBatch() is still running further up the stack; plain false would allow a second pass
    // inside the first.
    const bool wasDispatching = m_dispatching.exchange(true);
    try {
        m_receiver(request.message, request.receiverUrl);
    } catch (const std::exception& error) {
        BV_LOG_ERROR(error.what());
    }
    m_dispatching = wasDispatching;
}

void WebsocketClient::slotSocketDisconnected()
{
    // A failed attempt to connect also ends here. It must not count as a loss, or
    // ensureConnection() would stop retrying.
    if (!m_connected)
        return;
    BV_LOG_DETAILED("Relay server disconnected on websocket");
    m_connected = false;
    m_incoming.clear();
    m_batch.clear();
    if (!m_closing) {
        m_connectionLost = true;
        bv::RelayedMessageHandler::Request lost;
        lost.type = bv::RelayedMessageHandler::Queue;
        lost.message = "{\"action\":\"Service.ConnectionLost\"}";
        // Handed over directly, because scheduleQueueProcessing() refuses without a connection. It
        // happens before connectionClosed, so the receiver learns of the loss before an
        // interrupted sendMessage() returns false.
        dispatchQueueRequest(lost);
    }
    Q_EMIT connectionClosed();
}

void WebsocketClient::slotSslErrors(const QList<QSslError>& errors)
{
    // The errors are logged and not ignored, so the handshake fails and ensureConnection() goes on
    // trying until its limit.
    for (const QSslError& error : errors)
        BV_LOG_ERROR(error.errorString().toStdString());
}
