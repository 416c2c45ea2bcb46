#pragma once

#include "BVCore/Text/LineBuffer.h"
#include "SpiceExecutor/Runner/ResultTable.h"

#include <QByteArray>
#include <QJsonArray>
#include <QLocalSocket>
#include <QObject>
#include <QString>

class QTimer;

namespace bv::spice {

/// The executor's end of the link to the circuit solver service: one line of compact JSON per message each way, and a
/// ping every five seconds that the service must answer before the next.
class ConnectionManager : public QObject {
    Q_OBJECT

public:
    /// The kinds of message whose type texts `toString` gives.
    enum RequestType { SendResults, Message, Error };

    /// The process's one manager, for the runner thread; made by the first call, on the main thread.
    static ConnectionManager& instance();

    void connectToCircuitSolverService(const QString& serverName);
    void handleActionType(const QString& type, const QJsonArray& data);
    /// Sends the table, or ends the process when there is nothing to send.
    void sendBackResults(const VectorTable& results);
    void sendJson(const QByteArray& bytes);
    static QString toString(int kind);

    /// Splits the bytes at line feeds into messages, and keeps an unfinished last line for the next read.
    void receiveBytes(const QByteArray& bytes);

    /// For a start without an argument, and other ends before a connection.
    [[noreturn]] void endProcess(int exitCode);

public slots:
    void sendMessage(QString messageType, QString message);
    void receiveResponse();
    void handleError(QLocalSocket::LocalSocketError error);
    void handleDisconnected();
    void sendHealthCheck();
    void handleConnected();

private:
    ConnectionManager();

    void handleLine(const QByteArray& line);
    void sendText(const char* type, const QString& text);

    QLocalSocket* m_socket = nullptr;
    QTimer* m_healthTimer = nullptr;
    bool m_waitForHealthcheck = false;
    /// What has arrived of the next message.
    LineBuffer m_received;
};

} // namespace bv::spice
