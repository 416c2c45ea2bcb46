/*
 * Runs the service's end of a local socket on which it talks with the executor process, in JSON
 * objects of one line each. A new socket waits until the expected process is known, is then
 * compared with it, and becomes the one client. Incoming lines are handed to `SimulationResults`
 * by type, while a timer pings the client to notice when it hangs. The socket belongs to the
 * thread of this object; calls from other threads are passed over to it, and `m_mutex` guards the
 * state that both sides read. A request has to be prepared before it is sent, and a process
 * announced before its client is accepted.
 */
#include "CircuitSolverService/Link/ConnectionManager.h"

#include "BVCore/Guards/CatchAll.h"
#include "BVCore/Json/JsonDocument.h"
#include "BVCore/Logging/Log.h"
#include "CircuitSolverService/Results/SimulationResults.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>
#include <QLocalServer>
#include <QLocalSocket>
#include <QThread>
#include <QTimer>

#include <sys/socket.h>

#include <cstdlib>
#include <fstream>
#include <string>

namespace bv::circuits {

namespace {

// The text of ngspice's note when it has no initialization file; it does not concern the user.
constexpr char spinitNote[] = " Note: can't find the initialization file spinit.";

// Compact JSON contains no raw line break, as those within strings are escaped, so the one added
// here marks the end of a message without doubt.
QByteArray frame(const QJsonObject& object)
{
    return QJsonDocument(object).toJson(QJsonDocument::Compact) + '\n';
}

/// Whether the process is the started one, or runs below it, as the executor does in its sandbox.
bool isStartedProcess(uint64_t process, uint64_t started)
{
    // Climbs from the process to its parents. If 4200 was started and 4203 connects, with 4202
    // between them, the third turn finds the match. The walk gives up after eight processes, or at
    // process 1 or 0; an unreadable status file leaves the parent at 0 and so ends it too.
    for (int generation = 0; generation < 8 && process > 1; ++generation) {
        if (process == started)
            return true;
        std::ifstream status("/proc/" + std::to_string(process) + "/status");
        uint64_t parent = 0;
        for (std::string line; std::getline(status, line);)
            if (line.starts_with("PPid:")) {
                // Skips the five characters of "PPid:"; `strtoull` passes over the white space
                // that follows.
                parent = std::strtoull(line.c_str() + 5, nullptr, 10);
                break;
            }
        process = parent;
    }
    return false;
}

// Asks the kernel who is at the other end, so the answer does not depend on anything the peer
// sends. Returns 0 when the query fails.
uint64_t peerProcess(const QLocalSocket& socket)
{
    ucred credentials{};
    socklen_t size = sizeof(credentials);
    if (getsockopt(static_cast<int>(socket.socketDescriptor()), SOL_SOCKET, SO_PEERCRED, &credentials, &size) != 0)
        return 0;
    return static_cast<uint64_t>(credentials.pid);
}

} // namespace

// The server is a child of this object and so lives in its thread, as do the sockets that it hands
// out.
ConnectionManager::ConnectionManager(Events events, QObject* parent)
    : QObject(parent), m_events(std::move(events)), m_server(new QLocalServer(this))
{}

ConnectionManager::~ConnectionManager() = default;

std::string ConnectionManager::toString(int type)
{
    switch (type) {
    case ExecuteNetlist: return "ExecuteNetlist";
    case Message: return "Message";
    case Error: return "Error";
    case Disconnect: return "Disconnect";
    default: BV_LOG_ERROR("Unknown request type (" << type << ")"); return {};
    }
}

bool ConnectionManager::startListen(const QString& path)
{
    connect(m_server, &QLocalServer::newConnection, this, &ConnectionManager::handleConnection);
    // Only this user may connect; a socket left by an ended process of the same name is removed first.
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    QLocalServer::removeServer(path);
    // The access option takes effect on listening, so it has to be set before this call.
    m_isListening = m_server->listen(path);
    if (m_isListening)
        BV_LOG_DETAILED("CircuitSolverService starting to listen: " << path.toStdString());
    else
        BV_LOG_ERROR("CircuitSolverService cannot listen at " << path.toStdString() << ": "
                                                              << m_server->errorString().toStdString());
    return m_isListening;
}

// May be called from any thread. The executor can connect before its process ID is announced, so
// the sockets already waiting are checked again, on the thread that owns them.
void ConnectionManager::expectClient(uint64_t processID)
{
    {
        const std::lock_guard lock(m_mutex);
        m_expectedProcess = processID;
    }
    QMetaObject::invokeMethod(
        this, [this] { checkWaitingSockets(); }, Qt::QueuedConnection);
}

void ConnectionManager::handleConnection()
{
    while (QLocalSocket* socket = m_server->nextPendingConnection()) {
        if (m_clientSocket) {
            BV_LOG_ERROR("Connection already established");
            // This is `QObject::disconnect`, which detaches the signals and leaves the connection
            // itself open; the deletion is what closes it.
            socket->disconnect();
            socket->deleteLater();
            continue;
        }
        m_waitingSockets.push_back(socket);
    }
    checkWaitingSockets();
}

void ConnectionManager::checkWaitingSockets()
{
    uint64_t expected = 0;
    {
        const std::lock_guard lock(m_mutex);
        expected = m_expectedProcess;
    }
    for (auto socket = m_waitingSockets.begin(); socket != m_waitingSockets.end();) {
        const uint64_t peer = peerProcess(**socket);
        // As long as no process is announced, a connected peer with a known process stays in the
        // list, and the check posted by `expectClient` comes back to it.
        if (expected == 0 && peer != 0 && (*socket)->state() == QLocalSocket::ConnectedState) {
            ++socket;
            continue;
        }
        QLocalSocket* const candidate = *socket;
        // Erasing yields the next element, so this branch must not advance the iterator itself.
        socket = m_waitingSockets.erase(socket);
        // Once a socket has been accepted `m_clientSocket` is set, and the others in the list are
        // refused in the same pass.
        if ((peer == expected || isStartedProcess(peer, expected)) && !m_clientSocket &&
            candidate->state() == QLocalSocket::ConnectedState) {
            accept(candidate);
        } else {
            BV_LOG_ERROR("A connection from process " << peer << " is refused: it is not the started executor");
            candidate->disconnect();
            candidate->abort();
            candidate->deleteLater();
        }
    }
}

void ConnectionManager::accept(QLocalSocket* socket)
{
    m_clientSocket = socket;
    BV_LOG_DETAILED("Subprocess connected");
    connect(socket, &QLocalSocket::readyRead, this, &ConnectionManager::handleReadyRead);
    connect(socket, &QLocalSocket::disconnected, this, &ConnectionManager::handleDisconnected);
    // Part of a line left by an earlier client would otherwise be put before the first message of
    // this one.
    m_received.clear();

    m_healthTimer = new QTimer(this);
    connect(m_healthTimer, &QTimer::timeout, this, &ConnectionManager::sendHealthcheck);
    m_healthTimer->start(healthMilliseconds);
    m_waitForHealthcheck = false;
    BV_LOG_DETAILED("Hello SpiceExecutor!");
    send("SetLogFlags", std::to_string(LogDispatcher::instance().getLogFlags().toUnderlying()));
    {
        // The flag is set after the log flags are sent, so a request from a thread waiting in
        // `waitForClient` follows them on the socket.
        const std::lock_guard lock(m_mutex);
        m_hasClient = true;
    }
    m_connected.notify_all();
    // Bytes that came with the connection.
    if (socket->bytesAvailable() > 0)
        handleReadyRead();
}

void ConnectionManager::handleReadyRead()
{
    if (!m_clientSocket)
        return;
    const QByteArray bytes = m_clientSocket->readAll();
    if (LogDispatcher::mayLog(INBOUND_MESSAGE_LOG))
        BV_LOG(INBOUND_MESSAGE_LOG, bytes.toStdString());
    receiveBytes(bytes);
}

// A read may end in the middle of a message or bring several, so the bytes go through
// `m_received`, and the loop handles the lines that it returns. A line that is no JSON object is
// logged, up to 200 characters, and the next one is taken.
void ConnectionManager::receiveBytes(const QByteArray& bytes)
{
    for (const std::string& line : m_received.append(std::string_view(bytes.constData(), size_t(bytes.size())))) {
        JsonDocument document;
        if (!document.fromJson(line) || !document.IsObject()) {
            qWarning() << "JSON parse error:" << QByteArray::fromStdString(line.substr(0, 200));
            continue;
        }
        const auto type = document.FindMember("type");
        const auto results = document.FindMember("results");
        // Stands in for an absent "results" member as a JSON null, which fails the string test in
        // `handleMessageType` for the types that need a text.
        static const JsonValue missing;
        handleMessageType(type != document.MemberEnd() && type->value.IsString() ? type->value.GetString() : "",
                          results != document.MemberEnd() ? results->value : missing);
    }
}

void ConnectionManager::handleMessageType(const std::string& type, const JsonValue& results)
{
    SimulationResults& handler = SimulationResults::getInstance();
    // These three types may come without a string. Every other type, unknown ones too, is dropped
    // with an error if its "results" is not a string.
    const bool isText = type != "SendResults" && type != "Ping" && type != "ResultPing";
    if (isText && !results.IsString()) {
        BV_LOG_ERROR("JSON array entry is not a string");
        return;
    }
    const std::string text = results.IsString() ? results.GetString() : "";
    if (type == "Error") {
        if (text != spinitNote)
            handler.handleError(text);
    } else if (type == "UnrecoverableError") {
        handler.handleError(text);
        // The run is over, as it is after "SendResults", so the executor is told to leave. The
        // client is cleared later, when the socket really closes. A plain "Error" keeps the
        // connection open.
        send("Disconnect", "Disconnect");
    } else if (type == "Message") {
        handler.handleMessage(text);
    } else if (type == "SendResults") {
        handler.handleResults(results);
        BV_LOG_DETAILED("Got Results");
        send("Disconnect", "Disconnect");
    } else if (type == "Ping") {
        BV_LOG_DETAILED("Sending Ping. waitForHealthcheck: " << (m_waitForHealthcheck ? 1 : 0));
        send("ResultPing", "Healthcheck");
    } else if (type == "ResultPing") {
        BV_LOG_DETAILED("Received ResultPing. waitForHealthcheck before reset: " << (m_waitForHealthcheck ? 1 : 0));
        m_waitForHealthcheck = false;
    } else {
        handler.handleUnknownMessageType(type);
    }
}

// May be called from any thread: on the object's own thread the line is written at once, from
// others it is queued. The lambda holds its own copy of the line, which therefore outlives this
// call.
void ConnectionManager::send(const std::string& type, const std::string& data)
{
    const QString text = QString::fromStdString(data);
    // The text goes out twice, as the string "results" and as the only entry of the array "data".
    // Requests from `prepareRequest` carry "data" alone, with one entry for each line.
    const QByteArray line =
        frame(QJsonObject{{"type", QString::fromStdString(type)}, {"results", text}, {"data", QJsonArray{text}}});
    if (LogDispatcher::mayLog(OUTGOING_MESSAGE_LOG))
        BV_LOG(OUTGOING_MESSAGE_LOG, line.toStdString());
    QMetaObject::invokeMethod(
        this, [this, line] { write(line); }, Qt::AutoConnection);
}

void ConnectionManager::write(const QByteArray& line)
{
    // A queued line can arrive here after the client has gone; it is then dropped with an error in
    // the log.
    if (!m_clientSocket) {
        BV_LOG_ERROR("SpiceExecutor died before");
        return;
    }
    m_clientSocket->write(line);
    m_clientSocket->flush();
}

void ConnectionManager::prepareRequest(RequestType type, const std::vector<std::string>& lines)
{
    QJsonArray data;
    for (const std::string& line : lines)
        data.append(QString::fromStdString(line));
    const QByteArray request = frame(QJsonObject{{"type", QString::fromStdString(toString(type))}, {"data", data}});
    // Replaces a request prepared earlier. The JSON is built before the lock is taken, which keeps
    // the lock short.
    const std::lock_guard lock(m_mutex);
    m_preparedRequest = request;
}

bool ConnectionManager::waitForClient(std::chrono::milliseconds limit)
{
    // On the object's own thread a blocking wait would stop the very events that accept the
    // client. They are processed here instead, in turns of up to 10 ms, until the client is there
    // or the time is up.
    if (QThread::currentThread() == thread()) {
        const auto deadline = std::chrono::steady_clock::now() + limit;
        while (!m_clientSocket && std::chrono::steady_clock::now() < deadline)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        if (!m_clientSocket)
            BV_LOG_ERROR("Client connection timeout");
        return m_clientSocket != nullptr;
    }
    std::unique_lock lock(m_mutex);
    // The condition also covers a client that was accepted before the wait began, and wake-ups
    // without cause.
    if (!m_connected.wait_for(lock, limit, [this] { return m_hasClient; })) {
        BV_LOG_ERROR("Client connection timeout");
        return false;
    }
    return true;
}

bool ConnectionManager::sendRequest(std::chrono::milliseconds limit)
{
    if (!waitForClient(limit))
        return false;
    QByteArray request;
    {
        const std::lock_guard lock(m_mutex);
        request = m_preparedRequest;
    }
    bool written = false;
    onLinkThread([&] {
        // The client may have left between the wait and this point; `written` then stays false and
        // the caller learns of it.
        if (!m_clientSocket)
            return;
        // True means that the socket took all the bytes, not that the executor has read them.
        written = m_clientSocket->write(request) == request.size();
        m_clientSocket->flush();
    });
    return written;
}

// Runs the function on the object's thread and returns when it has ended. From another thread this
// needs a running event loop there, or the caller waits without end. The work refers to locals of
// this call, which holds because the caller does not leave before `hasEnded` is set.
void ConnectionManager::onLinkThread(const std::function<void()>& function)
{
    if (QThread::currentThread() == thread()) {
        function();
        return;
    }
    std::mutex mutex;
    std::condition_variable ended;
    bool hasEnded = false;
    {
        const std::lock_guard lock(m_linkWorkMutex);
        m_linkWork.emplace_back([&] {
            // An exception that escaped here would skip the lines below, and the caller would
            // never be woken.
            catchAll("ConnectionManager::onLinkThread", function);
            const std::lock_guard endLock(mutex);
            hasEnded = true;
            // Notifying under the lock keeps the caller from returning, and so from destroying
            // `ended`, while it is still in use here.
            ended.notify_one();
        });
    }
    QMetaObject::invokeMethod(this, "runLinkWork", Qt::QueuedConnection);
    std::unique_lock lock(mutex);
    ended.wait(lock, [&] { return hasEnded; });
}

// Each entry is queued before its call is posted, so there is one at the front for every posted
// call. The work runs after the lock is released, which lets it, or another thread, queue more.
void ConnectionManager::runLinkWork()
{
    std::function<void()> work;
    {
        const std::lock_guard lock(m_linkWorkMutex);
        work = std::move(m_linkWork.front());
        m_linkWork.pop_front();
    }
    work();
}

void ConnectionManager::sendHealthcheck()
{
    if (!m_clientSocket)
        return;
    if (m_clientSocket->state() != QLocalSocket::ConnectedState) {
        BV_LOG_ERROR("No connection established, healthcheck failed");
        return;
    }
    // The flag is still set if no "ResultPing" came since the last tick, so the executor has one
    // timer interval to answer. A missed answer raises `unresponsive` first and then, through
    // `handleDisconnected`, `disconnected`.
    if (m_waitForHealthcheck) {
        BV_LOG_WARNING("Ping timeout. waitForHealthcheck: " << 1);
        if (m_events.unresponsive)
            m_events.unresponsive();
        handleDisconnected();
        return;
    }
    m_waitForHealthcheck = true;
    BV_LOG_DETAILED("Sending Ping. waitForHealthcheck: " << 1);
    send("Ping", "Healthcheck");
}

// Reached from the socket's signal and from a failed health check. The first call clears
// `m_clientSocket`, and a second one returns at once, so the event is raised once for each client.
void ConnectionManager::handleDisconnected()
{
    if (!m_clientSocket)
        return;
    SimulationResults::getInstance().reportTime(QDateTime::currentDateTime(), "finishedSpiceExecutorTime");
    BV_LOG_DETAILED("Client disconnected");
    if (m_healthTimer) {
        m_healthTimer->stop();
        m_healthTimer->deleteLater();
        m_healthTimer = nullptr;
    }
    m_waitForHealthcheck = false;
    // Detached first, so that closing the socket does not call back into this object. It is
    // deleted later because this function may be running within one of the socket's own signals.
    m_clientSocket->disconnect(this);
    m_clientSocket->deleteLater();
    m_clientSocket = nullptr;
    {
        const std::lock_guard lock(m_mutex);
        m_hasClient = false;
        // The next client has to be announced by a new `expectClient`.
        m_expectedProcess = 0;
    }
    // Raised last, so that the handler finds the connection state already reset.
    if (m_events.disconnected)
        m_events.disconnected();
}

} // namespace bv::circuits
