#include "SpiceExecutor/Link/ConnectionManager.h"

#include "BVCore/Logging/Log.h"
#include "BVSystem/Processes/EndProcess.h"
#include "SpiceExecutor/Runner/NGSpice.h"
#include "SpiceExecutor/Runner/SimulationResults.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QTimer>

#include <charconv>

namespace bv::spice {

namespace {

constexpr int connectMilliseconds = 30000;
constexpr int healthMilliseconds = 5000;
// Only before the process ends: every other write leaves without waiting.
constexpr int lastWriteMilliseconds = 5000;

QByteArray frame(const QJsonObject& object)
{
    return QJsonDocument(object).toJson(QJsonDocument::Compact) + '\n';
}

} // namespace

ConnectionManager& ConnectionManager::instance()
{
    static ConnectionManager* const manager = new ConnectionManager;
    return *manager;
}

ConnectionManager::ConnectionManager() : m_socket(new QLocalSocket(this))
{
    connect(m_socket, &QLocalSocket::connected, this, &ConnectionManager::handleConnected);
    connect(m_socket, &QLocalSocket::readyRead, this, &ConnectionManager::receiveResponse);
    connect(m_socket, &QLocalSocket::errorOccurred, this, &ConnectionManager::handleError);
    connect(m_socket, &QLocalSocket::disconnected, this, &ConnectionManager::handleDisconnected);
    connect(&SimulationResults::getInstance(), &SimulationResults::callback, this, &ConnectionManager::sendMessage);
}

void ConnectionManager::connectToCircuitSolverService(const QString& serverName)
{
    m_socket->connectToServer(serverName, QIODevice::ReadWrite);
    if (m_socket->waitForConnected(connectMilliseconds))
        BV_LOG_DETAILED("Connected to Server");
    else
        BV_LOG_ERROR("Failed to connect to server:" << m_socket->errorString().toStdString());
}

void ConnectionManager::handleConnected()
{
    BV_LOG_DETAILED("Hello CircuitSolverService!");
    m_waitForHealthcheck = false;
    m_healthTimer = new QTimer(this);
    connect(m_healthTimer, &QTimer::timeout, this, &ConnectionManager::sendHealthCheck);
    m_healthTimer->start(healthMilliseconds);
}

void ConnectionManager::sendHealthCheck()
{
    if (m_socket->state() != QLocalSocket::ConnectedState)
        return;
    if (m_waitForHealthcheck) {
        BV_LOG_WARNING("Ping timeout. waitForHealthcheck: " << 1);
        BV_LOG_ERROR("Terminating SpiceExecutor");
        endProcess(1);
    }
    m_waitForHealthcheck = true;
    BV_LOG_DETAILED("Sending Ping. waitForHealthcheck: " << 1);
    sendText("Ping", "Healthcheck");
}

void ConnectionManager::receiveResponse()
{
    const QByteArray bytes = m_socket->readAll();
    if (LogDispatcher::mayLog(INBOUND_MESSAGE_LOG))
        BV_LOG(INBOUND_MESSAGE_LOG, bytes.toStdString());
    receiveBytes(bytes);
}

void ConnectionManager::receiveBytes(const QByteArray& bytes)
{
    for (const std::string& line : m_received.append(std::string_view(bytes.constData(), size_t(bytes.size()))))
        handleLine(QByteArray::fromStdString(line));
}

void ConnectionManager::handleLine(const QByteArray& line)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(line, &error);
    if (error.error != QJsonParseError::NoError) {
        qWarning() << "JSON parse error:" << error.errorString();
        return;
    }
    const QJsonObject object = document.object();
    const QJsonValue type = object.value("type");
    QJsonArray data = object.value("data").toArray();
    if (data.isEmpty() && object.contains("results"))
        data = QJsonArray{object.value("results").toString()};
    handleActionType(type.isString() ? type.toString() : QString(), data);
}

void ConnectionManager::handleActionType(const QString& type, const QJsonArray& data)
{
    if (type == "ExecuteNetlist") {
        std::vector<std::string> commands;
        commands.reserve(static_cast<size_t>(data.size()));
        for (const QJsonValue& line : data)
            commands.push_back(line.toString().toStdString());
        NGSpice::start(std::move(commands));
    } else if (type == "Disconnect") {
        handleDisconnected();
    } else if (type == "Ping") {
        BV_LOG_DETAILED("Sending Ping. waitForHealthcheck: " << (m_waitForHealthcheck ? 1 : 0));
        sendText("ResultPing", "Healthcheck");
    } else if (type == "ResultPing") {
        BV_LOG_DETAILED("Received ResultPing. waitForHealthcheck before reset: " << (m_waitForHealthcheck ? 1 : 0));
        m_waitForHealthcheck = false;
    } else if (type == "SetLogFlags") {
        if (data.isEmpty() || !data.at(0).isString())
            return;
        const std::string text = data.at(0).toString().toStdString();
        uint64_t flags = 0;
        const auto [end, failure] = std::from_chars(text.data(), text.data() + text.size(), flags);
        if (failure != std::errc() || end != text.data() + text.size()) {
            BV_LOG_ERROR("Log flags are no unsigned number: " << text);
            return;
        }
        LogDispatcher::instance().setLogFlags(LogFlags(flags));
        BV_LOG_DETAILED("Log flags updated to: " << flags);
    } else {
        BV_LOG_DETAILED("Normal Message:" << QJsonDocument(data).toJson(QJsonDocument::Compact).toStdString());
    }
}

void ConnectionManager::sendMessage(QString messageType, QString message)
{
    const QByteArray bytes = frame(QJsonObject{{"type", messageType}, {"results", message}});
    if (LogDispatcher::mayLog(OUTGOING_MESSAGE_LOG))
        BV_LOG(OUTGOING_MESSAGE_LOG, bytes.toStdString());
    sendJson(bytes);
}

void ConnectionManager::sendText(const char* type, const QString& text)
{
    sendMessage(QString::fromLatin1(type), text);
}

void ConnectionManager::sendBackResults(const VectorTable& results)
{
    if (results.empty()) {
        BV_LOG_ERROR("No Results");
        handleDisconnected();
    }
    QJsonArray vectors;
    for (const auto& [name, values] : results) {
        QJsonArray numbers;
        for (const double value : values)
            numbers.append(value);
        vectors.append(QJsonObject{{"key", QString::fromStdString(name)}, {"values", numbers}});
    }
    const QByteArray bytes = frame(QJsonObject{{"type", toString(SendResults)}, {"results", vectors}});
    BV_LOG_DETAILED("Sending Back Results");
    sendJson(bytes);
}

void ConnectionManager::sendJson(const QByteArray& bytes)
{
    if (m_socket->state() != QLocalSocket::ConnectedState) {
        BV_LOG_ERROR("Socket not connected!");
        return;
    }
    if (m_socket->write(bytes) != bytes.size()) {
        BV_LOG_ERROR("Error writing data");
        return;
    }
    m_socket->flush();
}

QString ConnectionManager::toString(int kind)
{
    switch (kind) {
    case SendResults: return "SendResults";
    case Message: return "Message";
    case Error: return "Error";
    default: BV_LOG_ERROR("Unknown request type (" << kind << ")"); return {};
    }
}

void ConnectionManager::handleError(QLocalSocket::LocalSocketError)
{
    BV_LOG_ERROR("Error in establishing connection to CircuitSolverService: " << m_socket->errorString().toStdString());
    endProcess(1);
}

void ConnectionManager::handleDisconnected()
{
    BV_LOG_DETAILED("Client disconnected from server");
    endProcess(0);
}

void ConnectionManager::endProcess(int exitCode)
{
    // The runner may still be inside ngspice and write to the table; the process ends without touching it and
    // without running destructors.
    if (m_socket->state() == QLocalSocket::ConnectedState) {
        m_socket->flush();
        m_socket->waitForBytesWritten(lastWriteMilliseconds);
    }
    bv::endProcess(exitCode);
}

} // namespace bv::spice
