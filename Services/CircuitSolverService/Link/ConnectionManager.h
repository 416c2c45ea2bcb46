#pragma once

#include "BVCore/Json/JsonTypes.h"
#include "BVCore/Text/LineBuffer.h"

#include <QByteArray>
#include <QObject>
#include <QString>

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <list>
#include <mutex>
#include <string>
#include <vector>

class QLocalServer;
class QLocalSocket;
class QTimer;

namespace bv::circuits {

/// The service's end of the link to its SPICE executor: a local server that accepts the one executor that the
/// service has started, one line of compact JSON per message each way, and a ping every five seconds.
///
/// It lives on the link thread. `send`, `prepareRequest`, `sendRequest` and `expectClient` may be called from any
/// other thread; the socket is only ever used on the link thread.
class ConnectionManager : public QObject {
    Q_OBJECT

public:
    enum RequestType { ExecuteNetlist, Message, Error, Disconnect };

    /// What the link reports to the service.
    struct Events {
        /// The executor's connection has ended, after its results or not.
        std::function<void()> disconnected;
        /// The executor stopped answering; it must be killed.
        std::function<void()> unresponsive;
    };

    explicit ConnectionManager(Events events, QObject* parent = nullptr);
    ~ConnectionManager() override;

    /// The full path of the socket. False, with a logged error, when it cannot listen there.
    bool startListen(const QString& path);
    bool isListening() const { return m_isListening; }

    void prepareRequest(RequestType type, const std::vector<std::string>& lines);
    /// Waits up to the limit for the executor, and writes the prepared request.
    bool sendRequest(std::chrono::milliseconds limit = std::chrono::seconds(30));
    void send(const std::string& type, const std::string& data);
    /// Only a connection from this process is accepted, as the executor of the current run.
    void expectClient(uint64_t processID);

    static std::string toString(int type);
    static constexpr int healthMilliseconds = 5000;

    /// Splits bytes at line feeds into messages, keeping an unfinished last line for the next read.
    void receiveBytes(const QByteArray& bytes);
    void handleMessageType(const std::string& type, const JsonValue& results);

private slots:
    void handleConnection();
    void handleReadyRead();
    void handleDisconnected();
    void sendHealthcheck();

private:
    bool waitForClient(std::chrono::milliseconds limit);
    /// Runs the function on the link thread and waits for it, or at once on that thread.
    void onLinkThread(const std::function<void()>& function);
    /// The function that onLinkThread handed over first.
    Q_INVOKABLE void runLinkWork();
    void write(const QByteArray& line);
    void accept(QLocalSocket* socket);
    void checkWaitingSockets();

    Events m_events;
    QLocalServer* m_server;
    QLocalSocket* m_clientSocket = nullptr;
    QByteArray m_preparedRequest;
    QTimer* m_healthTimer = nullptr;
    bool m_waitForHealthcheck = false;
    bool m_isListening = false;
    LineBuffer m_received;
    /// Connections that arrived before the service knew its executor's process.
    std::list<QLocalSocket*> m_waitingSockets;

    /// What onLinkThread hands to the link thread, and its end, pass through locks of ours rather than inside Qt's
    /// blocking call, so that the thread sanitizer sees their order.
    std::mutex m_linkWorkMutex;
    std::deque<std::function<void()>> m_linkWork;

    std::mutex m_mutex;
    std::condition_variable m_connected;
    bool m_hasClient = false;
    uint64_t m_expectedProcess = 0;
};

} // namespace bv::circuits
