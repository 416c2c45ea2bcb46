#include "BVCommunication/Actions/Common.h"
#include "BVCommunication/Actions/Logger.h"
#include "BVCommunication/Actions/Relay.h"
#include "BVCommunication/Hosting/Housekeeping.h"
#include "BVCore/Json/Json.h"
#include "BVCore/Json/JsonText.h"
#include "BVCore/Logging/Log.h"
#include "BVSystem/Network/Sockets.h"
#include "BVSystem/Processes/AppExitCode.h"
#include "BVSystem/Processes/EndProcess.h"
#include "SocketForwarder/Relay/ClientStamp.h"
#include "SocketForwarder/Relay/SocketServer.h"

#include <QCoreApplication>
#include <QFile>
#include <QSslKey>
#include <QWebSocket>
#include <QWebSocketServer>

#include <algorithm>

namespace bv::relay {
namespace {

std::optional<QByteArray> readPemFile(const char* variable, const char* description)
{
    QFile file(qEnvironmentVariable(variable));
    if (file.open(QIODevice::ReadOnly))
        return file.readAll();
    BV_LOG_AS("SocketServer::startServer", ERROR_LOG,
              "Failed to open " << description << " file \"" << file.fileName().toStdString() << '"');
    return std::nullopt;
}

std::optional<QSslConfiguration> readTlsConfiguration()
{
    const std::optional<QByteArray> certificate = readPemFile("BRAVINE_SERVER_CERT", "server certificate");
    const std::optional<QByteArray> key = readPemFile("BRAVINE_SERVER_CERT_KEY", "server certificate key");
    if (!certificate || !key)
        return std::nullopt;

    QSslConfiguration configuration;
    configuration.setPeerVerifyMode(QSslSocket::VerifyNone);
    configuration.setLocalCertificateChain(QSslCertificate::fromData(*certificate));
    configuration.setPrivateKey(QSslKey(*key, QSsl::Rsa));
    return configuration;
}

/// A client's largest frame and message: far more than any request of normal use, which carries no files (those go to
/// the database), yet a bound on what one frame makes the relay hold.
constexpr quint64 ClientMessageBytes = 32 << 20;

/// The most of a client's requests that wait in the relay to be passed on, one at a time. A client that sends more
/// without reading is not in normal use; the connection is closed, as for a frame too large. One that reads is told
/// that its request was refused, and why.
constexpr size_t WaitingClientFrameBytes = ClientMessageBytes;

void turnAway(QWebSocket* socket, QWebSocketProtocol::CloseCode code)
{
    socket->close(code);
    socket->deleteLater();
}

} // namespace

bool SocketServer::startServer()
{
    const std::string& host = m_addresses.websocketHost;
    BV_LOG_DETAILED("Setting up websocket \"" + host + '"');
    const std::optional<QSslConfiguration> tls = readTlsConfiguration();
    if (!tls)
        return false;

    m_server = new QWebSocketServer("SSL Websocket Server", QWebSocketServer::SecureMode, this);
    m_server->setSslConfiguration(*tls);

    BV_LOG_DETAILED("Starting websocket");
    const QHostAddress address(QString::fromStdString(host));
    if (address.isNull() || !m_server->listen(address, m_addresses.websocketPort)) {
        BV_LOG_ERROR("Failed to start websocket server: " +
                     (address.isNull() ? "the host is no numeric address" : m_server->errorString().toStdString()));
        return false;
    }

    // The reply to a request is often followed at once by the requests that it has caused.
    if (!net::sendWithoutDelay(m_server->socketDescriptor()))
        BV_LOG_WARNING("Frames to the client may be held back: the websocket's small writes cannot be sent at once");
    BV_LOG_INFO("Websocket server listening on: " << host << ':' << m_addresses.websocketPort);
    connect(m_server, &QWebSocketServer::newConnection, this, &SocketServer::onNewConnection);
    connect(m_server, &QWebSocketServer::closed, this, &SocketServer::slotSocketClosed);
    connect(m_server, &QWebSocketServer::sslErrors, this, &SocketServer::onSslErrors);
    m_isListening = true;
    return true;
}

void SocketServer::onNewConnection()
{
    QWebSocket* const socket = m_server->nextPendingConnection();
    // A larger frame or message closes the connection with the code that says so, and the session with it.
    socket->setMaxAllowedIncomingFrameSize(ClientMessageBytes);
    socket->setMaxAllowedIncomingMessageSize(ClientMessageBytes);
    if (!m_permissions.admits(socket->request().rawHeader(keys::relay::SecretHeader).toStdString())) {
        BV_LOG_WARNING("Rejecting a connection without the session's secret from " +
                       socket->peerAddress().toString().toStdString());
        return turnAway(socket, QWebSocketProtocol::CloseCodePolicyViolated);
    }
    if (m_client) {
        BV_LOG_WARNING(
            "New client connection request received, but a client is already connected. Rejecting new connection.");
        return turnAway(socket, QWebSocketProtocol::CloseCodeNormal);
    }

    BV_LOG_DETAILED("New client connected on websocket");
    m_client = socket;
    connect(m_client, &QWebSocket::textMessageReceived, this, &SocketServer::messageReceived);
    connect(m_client, &QWebSocket::disconnected, this, &SocketServer::socketDisconnected);
    // The socket reports what it has handed to the network; its own count of what it holds misses what waits beneath
    // the encryption.
    connect(m_client, &QWebSocket::bytesWritten, this, [this](qint64 written) {
        m_writtenToClient += static_cast<uint64_t>(std::max<qint64>(written, 0));
        noteClientBacklog(0);
    });
    startInactivityCheck();
}

void SocketServer::onSslErrors(const QList<QSslError>& errors)
{
    for (const QSslError& error : errors)
        BV_LOG_ERROR("SSL error occurred: " + error.errorString().toStdString());
}

void SocketServer::socketDisconnected()
{
    BV_LOG_DETAILED("Client disconnected on websocket");
    endProcess(AppExitCode::Success);
}

void SocketServer::slotSocketClosed()
{
    BV_LOG_DETAILED("Socket closed");
    m_isListening = false;
    std::exchange(m_server, nullptr)->deleteLater();
    Q_EMIT connectionClosed();
    QCoreApplication::quit();
}

void SocketServer::messageReceived(const QString& message)
{
    noteActivity();
    std::string frame = message.toStdString();
    if (m_clientFrameBytes + frame.size() > WaitingClientFrameBytes && !m_clientFrames.empty()) {
        if (!clientHasRoom()) {
            BV_LOG_WARNING("Closing the client's connection: it sent more than "
                           << WaitingClientFrameBytes << " bytes of requests while taking none of the messages that "
                           << "wait for it");
            m_client->close(QWebSocketProtocol::CloseCodeTooMuchData);
            return;
        }
        return refuseClientFrame(std::move(frame));
    }
    m_clientFrameBytes += frame.size();
    m_clientFrames.push_back(std::move(frame));
    takeClientFrameLater();
}

void SocketServer::refuseClientFrame(std::string frame)
{
    const RelayedMessageHandler::Request request = m_frames.requestReceived(std::move(frame));
    const std::string reason = "The request to \"" + request.receiverUrl + "\" was refused: the session's requests " +
                               "that wait in its relay may hold " + std::to_string(WaitingClientFrameBytes >> 20) +
                               " MiB at most, and the earlier ones hold nearly that";
    BV_LOG_WARNING(reason);
    if (request.type != RelayedMessageHandler::Execute)
        return;
    // Not while the socket hands over what it has read: it is written to on a later turn, as for any other answer.
    post("SocketServer::refuseClientFrame",
         [this, answer = m_frames.createResponseRequest(request.receiverUrl, "ERROR: " + reason, request.messageId)] {
             writeFrame(answer);
             noteClientBacklog(0);
         });
}

void SocketServer::takeClientFrameLater()
{
    if (m_clientFrameTakePosted || m_clientFrames.empty())
        return;
    m_clientFrameTakePosted = true;
    post("SocketServer::slotProcessMessage", [this] { takeClientFrame(); });
}

void SocketServer::takeClientFrame()
{
    m_clientFrameTakePosted = false;
    // Taken again when the client's socket has written some of what it holds.
    if (m_clientFrames.empty() || !clientHasRoom())
        return;
    std::string frame = std::move(m_clientFrames.front());
    m_clientFrames.pop_front();
    m_clientFrameBytes -= frame.size();
    slotProcessMessage(std::move(frame));
    takeClientFrameLater();
}

void SocketServer::slotProcessMessage(std::string frame)
{
    BV_LOG(OUTGOING_MESSAGE_LOG, "Message received trough websocket: " + frame);
    // The message is taken out of the frame, and each copy of a large request or reply is let go of as soon as the
    // next one is made: the relay holds a few times a message's size, not many.
    RelayedMessageHandler::Request request = m_frames.requestReceived(std::move(frame));
    switch (request.type) {
    case RelayedMessageHandler::Response: Q_EMIT responseReceived(); break;
    case RelayedMessageHandler::Execute: {
        const std::string receiver = request.receiverUrl;
        const uint64_t messageId = request.messageId;
        std::string reply = relayToHttp(std::move(request));
        std::string answer = m_frames.createResponseRequest(receiver, reply, messageId);
        std::string().swap(reply);
        writeFrame(std::move(answer));
        noteClientBacklog(0);
        break;
    }
    case RelayedMessageHandler::Queue: relayToHttp(std::move(request)); break;
    case RelayedMessageHandler::Control: processControlMessage(request.message); break;
    case RelayedMessageHandler::Invalid: break;
    }
}

void SocketServer::processControlMessage(const std::string& message)
{
    JsonDocument request;
    if (message == actions::relay::NoInactivityCheck) {
        if (m_keepAliveTimer.isActive())
            BV_LOG_WARNING("Keep alive timer stopped");
        m_keepAliveTimer.stop();
    } else if (!request.fromJson(message)) {
        BV_LOG_WARNING("Invalid control message: " + message);
    } else if (!json::exists(request, keys::Action)) {
        BV_LOG_WARNING("Invalid control message syntax (action missing): " + message);
    } else if (json::getString(request, keys::Action) == actions::logger::SetGlobal) {
        applyLogFlags(request, keys::logger::Flags);
    }
}

std::string SocketServer::relayToHttp(RelayedMessageHandler::Request request)
{
    if (request.receiverUrl == getServiceURL())
        return {};

    // The message is read once, checked, stamped and written once: a client's large request costs the relay a few
    // times its size, not many.
    std::optional<JsonDocument> permitted = m_permissions.permit(request.receiverUrl, request.message);
    if (!permitted) {
        // A text that is no JSON is malformed, not forbidden, and the sender must learn which.
        if (const rapidjson::ParseResult result = JsonDocument().parse(request.message); result.IsError()) {
            const std::string reason = "The request to \"" + request.receiverUrl +
                                       "\" is no valid JSON: " + json::describeInvalidJson(request.message, result);
            BV_LOG_WARNING(reason);
            return "ERROR: " + reason;
        }
        const std::string reason = "The session does not allow this request to \"" + request.receiverUrl + '"';
        BV_LOG_WARNING(reason << " (\"" << ClientPermissions::actionOf(request.message) << "\")");
        return "ERROR: " + reason;
    }

    // What is sent on is written from what was checked; the text as it came is not needed beside it.
    std::string().swap(request.message);
    stampWithClient(*permitted, getServiceURL());
    const std::string message = permitted->toJson();
    permitted.reset();

    std::string reply;
    const MessageType type = request.type == RelayedMessageHandler::Execute ? MessageType::Execute : MessageType::Queue;
    // The receiver may send the client something before it answers, and must not wait for room meanwhile.
    setInTransfer(true);
    const bool sent = msg::send(getServiceURL(), request.receiverUrl, type, message, reply, msg::GlobalTimeout,
                                msg::LogRequest | msg::ExitOnFailure);
    setInTransfer(false);
    if (!sent)
        reply = "ERROR: The request could not be sent to \"" + request.receiverUrl + '"';

    // Whatever the client has sent meanwhile is still unread.
    noteActivity();
    return reply;
}

void SocketServer::sendQueueWSMessage(const std::string& senderIP, const std::string& message)
{
    if (!m_client) {
        BV_LOG_ERROR("No client connected to websocket");
        return;
    }
    BV_LOG_DETAILED("Relaying received queue message to websocket");
    m_permissions.noteMessageToClient(message);
    writeFrame(m_frames.createQueueRequest(senderIP, message));
}

void SocketServer::writeFrame(std::string frame)
{
    // Qt takes the frame as UTF-16, twice its size, and writes it as UTF-8 again.
    QString text = QString::fromStdString(frame);
    std::string().swap(frame);
    m_handedToClient += static_cast<uint64_t>(std::max<qint64>(m_client->sendTextMessage(text), 0));
    text = QString();
    // The next frame may hold up the event loop for long.
    m_client->flush();
}

} // namespace bv::relay
