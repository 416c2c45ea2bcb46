#pragma once

#include "BVCommunication/Relay/RelayedMessageHandler.h"
#include "BVCore/Logging/LogFlag.h"

#include <QObject>
#include <QSslError>
#include <QUrl>
#include <atomic>
#include <functional>
#include <list>
#include <memory>
#include <string>

class QWebSocket;

/// The client's one connection to the relay of its session. Requests to the services leave as relay frames; an
/// execute request waits for its response in a nested event loop that runs everything but user input. The services'
/// queued actions are handed to the receiver in arrival order, in passes of at most 100, and never while the client
/// itself waits for a response or while an earlier pass still runs.
///
/// Main thread only.
class WebsocketClient : public QObject {
    Q_OBJECT

public:
    enum RequestKind { Execute = 1, Queue = 2, Control = 3 };

    /// Receives the payload of each queued action and the sender's address.
    using ActionReceiver = std::function<void(const std::string& action, const std::string& sender)>;

    /// Connects to "wss://<relayAddress>" with the session's secret, trusting only the installation's authority.
    WebsocketClient(const std::string& relayAddress, const std::string& sessionSecret, ActionReceiver receiver);
    ~WebsocketClient() override;

    /// True when the frame was sent and, for an execute request, its response arrived.
    bool sendMessage(RequestKind kind, const std::string& receiver, const std::string& message, std::string& response);

    /// Tells the relay which records to log, while the connection is open.
    void updateLogFlags(bv::LogFlags flags);

    /// Hands the actions that have arrived over at once, unless they must wait for a running one or a response.
    void handOverArrived();

    /// Ends every wait with failure and drops what has not been handed over. Nothing is received afterwards.
    void prepareSessionClosing();

    bool isConnected() const { return m_connected; }
    /// Whether queued actions are being handed over right now, or a pass is due.
    bool isBusy() const { return m_dispatching || m_processingScheduled; }
    const QUrl& getUrl() const { return m_url; }

    /// How long a request waits for the connection; tests shorten it.
    static void setConnectionLimit(int milliseconds);

Q_SIGNALS:
    void connectionClosed();
    void responseReceived();
    void sessionIsClosing();
    void connectionAttemptEnded();

private Q_SLOTS:
    void slotConnected();
    void slotMessageReceived(const QString& text);
    void slotSocketDisconnected();
    void slotSslErrors(const QList<QSslError>& errors);
    void slotProcessMessageQueue();

private:
    bool ensureConnection();
    void open();
    void handleExecuteRequest(const bv::RelayedMessageHandler::Request& request);
    void dispatchQueueRequest(const bv::RelayedMessageHandler::Request& request);
    void dispatchBatch();
    void scheduleQueueProcessing();
    bool mayHandOver() const;

    std::unique_ptr<QWebSocket> m_socket;
    QUrl m_url;
    std::string m_secret;
    ActionReceiver m_receiver;
    bool m_certificateLoaded = false;
    std::atomic<bool> m_connected = false;
    bv::RelayedMessageHandler m_handler;
    std::atomic<bool> m_processingScheduled = false;
    std::atomic<bool> m_dispatching = false;
    std::list<bv::RelayedMessageHandler::Request> m_incoming;
    std::list<bv::RelayedMessageHandler::Request> m_batch;
    std::atomic<bool> m_closing = false;
    std::atomic<bool> m_connectionLost = false;
};
