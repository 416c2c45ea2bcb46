/*
 * Runs the service's end of the link to ScriptHost: a local socket server, the one connection
 * accepted on it, and the state that pairs a request with its answer. A caller uses listen(), then
 * waitForClient(), which accepts the started process, pings it and configures it, and then
 * sendToClient(). A reader thread for the connection decodes frames, hands on script output,
 * forwards model requests and moves the state on. It shares the state, client and answer with
 * requesting threads under m_mutex, and wakes them through m_changed. Code that gives up a client
 * shuts its connection down, and the reader then resets the state.
 */
#include "BVScriptHostLink/Link/CommunicationHandler.h"

#include "BVCommunication/Actions/Common.h"
#include "BVCommunication/Sending/ReceivedRequest.h"
#include "BVCommunication/Sending/Send.h"
#include "BVCore/Json/Json.h"
#include "BVCore/Json/JsonDocument.h"
#include "BVCore/Logging/Log.h"
#include "BVCore/Logging/LogDispatcher.h"
#include "BVCore/Logging/LogMessage.h"
#include "BVCore/Logging/SecretMasking.h"
#include "BVCore/Service/ReturnMessage.h"
#include "BVScriptHostLink/Confinement/RunnerModelActions.h"
#include "BVScriptHostLink/Confinement/Sandbox.h"
#include "BVScriptHostLink/Framing/Frame.h"
#include "BVScriptHostLink/Link/SubprocessManager.h"
#include "BVSystem/Processes/SystemProcess.h"

#include <unistd.h>

#include <system_error>

namespace bv::scripthost {

// Shared by m_client, the reader thread and a thread that is writing, so the connection outlives a
// reset of m_client for as long as one of them still uses it.
struct CommunicationHandler::Client {
    net::LocalConnection connection;
};

namespace {

/// How many names a server tries when live servers of other sites hold the first ones.
constexpr int MaximumNameAttempts = 16;

/// Room in a socket address once the folder and its "/" are counted.
size_t roomForName(const std::filesystem::path& folder)
{
    // A folder of 20 characters uses 21, which leaves MaximumPathLength - 21 for the name. The
    // test comes before the subtraction because size_t is unsigned: a folder that is too long
    // would otherwise wrap round to a huge room instead of 0.
    const size_t used = folder.native().size() + 1;
    return used < net::LocalServer::MaximumPathLength ? net::LocalServer::MaximumPathLength - used : 0;
}

// Message texts are logged through here, because the database message carries a password.
std::string inQuotes(std::string_view text)
{
    return "\"" + maskSecrets(text) + "\"";
}

} // namespace

// The options are kept by reference, so they must outlive this object. The output function is
// called on the reader thread, not on the thread that made the request.
CommunicationHandler::CommunicationHandler(const LinkOptions& options, std::function<void(const std::string&)> output)
    : m_options(options), m_output(std::move(output))
{}

CommunicationHandler::~CommunicationHandler()
{
    // The reader uses this object's members, and destroying a joinable std::thread ends the
    // program, so the reader is joined before the members go.
    disconnect();
}

bool CommunicationHandler::listen()
{
    if (m_server)
        return true;
    try {
        const std::filesystem::path folder =
            m_options.socketFolder.empty() ? net::LocalServer::getPrivateFolder() : m_options.socketFolder;
        // Session IDs are unique only within one site: another site of this user on the machine may run a session of
        // the same ID, whose server must keep its name, or its ScriptHost would reach ours and be turned away.
        for (int attempt = 1;; ++attempt) {
            // Session "7" is tried as "7", "7#2", "7#3" and so on, up to "7#16".
            const std::string session =
                attempt == 1 ? m_options.sessionID : m_options.sessionID + "#" + std::to_string(attempt);
            const std::string name =
                SubprocessManager::makeServerName(m_options.serviceName, session, roomForName(folder));
            try {
                m_server = std::make_unique<net::LocalServer>(folder / name);
                return true;
            } catch (const std::system_error& error) {
                // Another name helps only when the address is taken. A different error, or the
                // last attempt, goes to the outer handler, which logs it and returns false.
                if (error.code() != std::errc::address_in_use || attempt == MaximumNameAttempts)
                    throw;
            }
        }
    } catch (const std::exception& error) {
        BV_LOG_ERROR("Worker thread failed to start: " << error.what());
        return false;
    }
}

std::string CommunicationHandler::getServerName() const
{
    return m_server ? m_server->getPath().string() : std::string();
}

CommunicationHandler::ClientState CommunicationHandler::getState() const
{
    const std::lock_guard lock(m_mutex);
    return m_state;
}

// resetLocked() leaves m_lastClientProcess in place, which is how a lost client can still be
// matched to its process. A process that has not connected yet gives false.
bool CommunicationHandler::hasLostClientOf(int64_t processID) const
{
    const std::lock_guard lock(m_mutex);
    return m_state == ClientState::Disconnected && !m_client && m_lastClientProcess == processID;
}

CommunicationHandler::Readiness
CommunicationHandler::waitForClient(int64_t processID, const std::function<bool()>& isRunning, std::string& answer)
{
    {
        std::unique_lock lock(m_mutex);
        if (m_state == ClientState::Disconnected && !m_client) {
            // acceptClient() locks m_mutex itself, and a std::mutex cannot be locked twice by one
            // thread; it may also block for the whole connection limit.
            lock.unlock();
            if (!acceptClient(processID, isRunning)) {
                BV_LOG_ERROR("Client connection timeout");
                return Readiness::NotReady;
            }
            lock.lock();
        }
        // The ping gets a fresh limit once the connection is made: with the default of 30 s,
        // accepting and pinging together may take about 60 s.
        const auto deadline = std::chrono::steady_clock::now() + m_options.connectionLimit;
        // The wait ends early on a valid reply (Ready), a bad one (m_clientIgnored), a lost
        // connection (Disconnected) or the end of the process. A client still busy with another
        // request passes the wait too, but gives NotReady below.
        const bool answered = m_changed.wait_until(lock, deadline, [&] {
            return m_state != ClientState::WaitingForPing || m_clientIgnored || m_endedProcess == processID;
        });
        if (!answered || m_clientIgnored || m_state != ClientState::Ready) {
            if (!answered || m_clientIgnored)
                BV_LOG_ERROR("Client connection timeout");
            return Readiness::NotReady;
        }
        // A client gets its configuration once; values that change later reach the next one.
        if (m_configured)
            return Readiness::Ready;
        m_initializingClient = true;
    }
    // Called without the lock, since building and sending the messages takes it again.
    const Readiness readiness = sendConfigToClient(answer);
    const std::lock_guard lock(m_mutex);
    m_initializingClient = false;
    // The client may have been lost just after its last answer. resetLocked() has then cleared
    // m_client, and marking the link as configured would leave the next client without its
    // "Initialize" messages.
    m_configured = readiness == Readiness::Ready && m_client;
    return readiness;
}

bool CommunicationHandler::isRunnerAccount(uint32_t id) const
{
    if (!isConfined())
        return id == ::geteuid();
    try {
        return Sandbox::isSandboxAccount(id);
    } catch (const std::exception& error) {
        // The sandbox could not have started with such a setting; no runner of another account is taken for it.
        BV_LOG_ERROR(error.what());
        return id == ::geteuid();
    }
}

// True means that the process was accepted and its reader started, not that it answered the ping;
// waitForClient() waits for that. False means that the limit passed or the process has ended.
bool CommunicationHandler::acceptClient(int64_t processID, const std::function<bool()>& isRunning)
{
    const auto deadline = std::chrono::steady_clock::now() + m_options.connectionLimit;
    while (std::chrono::steady_clock::now() < deadline) {
        {
            // processEnded() stores the ID before it interrupts the server, so a wait cut short by
            // that interrupt finds the ID here on the next pass.
            const std::lock_guard lock(m_mutex);
            if (m_endedProcess == processID)
                return false;
        }
        if (!isRunning())
            return false;
        // The end of the process interrupts the wait, so that one that ends before it connects is not waited for.
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        std::optional<net::LocalConnection> accepted = m_server->accept(left);
        if (!accepted)
            continue;
        // Only the process that we started may speak for us; the others get nothing. A sandbox starts ScriptHost as a
        // descendant of the process that we started, as its own account where we run as root.
        const net::LocalPeer peer = accepted->getPeer();
        const bool isOurs = peer.processID == processID ||
                            (isConfined() && SystemProcess::isProcessOrDescendantOf(peer.processID, processID));
        // Both tests must hold, the one on the process and the one on its account. A refused
        // connection does not end the wait: the loop goes on with the time left.
        if (!isOurs || !isRunnerAccount(peer.userID))
            continue;

        auto client = std::make_shared<Client>(Client{std::move(*accepted)});
        std::thread oldReader;
        {
            // Client, state and reader are set in one locked step before the ping is written, so
            // the new reader cannot handle a reply until the state is WaitingForPing. The old
            // thread is moved out first because assigning to a joinable std::thread ends the
            // program.
            const std::lock_guard lock(m_mutex);
            m_client = client;
            m_lastClientProcess = processID;
            m_state = ClientState::WaitingForPing;
            m_clientIgnored = false;
            oldReader = std::move(m_reader);
            m_reader = std::thread([this, client] { readMessages(client); });
        }
        // Joined without the lock, which the old reader may still need on its way out. The join is
        // short, as waitForClient() comes here only when the former client has been reset.
        if (oldReader.joinable())
            oldReader.join();
        // After a failed write, the shutdown makes the reader reset the state, so waitForClient()
        // sees Disconnected and does not sit out the limit.
        if (!writeToClient("{\"action\":\"Ping\"}"))
            client->connection.shutdown();
        return true;
    }
    return false;
}

CommunicationHandler::Readiness CommunicationHandler::sendConfigToClient(std::string& answer)
{
    BV_LOG_DETAILED("Sending configuration to client");
    std::string model, frontend, database, service;
    {
        // The texts are made under one lock, and an empty one means that there is nothing to send.
        // With a model URL, no frontend URL and incomplete database information, the client gets
        // the model message and then the service message.
        const std::lock_guard lock(m_mutex);
        model = m_modelUrl.empty() || m_modelInfoSent ? "" : makeModelMessage();
        frontend = m_frontendUrl.empty() || m_frontendInfoSent ? "" : makeFrontendMessage();
        database = !m_dataBaseInfo.isComplete() || m_dataBaseInfoSent ? "" : makeDataBaseMessage();
        service = m_serviceInfoSent ? "" : makeServiceMessage();
    }
    const std::tuple<std::string&, bool*, const char*> messages[] = {
        {model, &m_modelInfoSent, "Failed to send model info to client"},
        {frontend, &m_frontendInfoSent, "Failed to send frontend info to client"},
        {database, &m_dataBaseInfoSent, "Failed to send database info to client"},
        {service, &m_serviceInfoSent, "Failed to send service info to client"},
    };
    // The first failure stops the row. After a refusal, the flags of the messages already accepted
    // stay set, so a later waitForClient() on the same connection resumes with the refused one.
    for (const auto& [message, flag, failure] : messages) {
        if (message.empty())
            continue;
        const Readiness readiness = sendInitialize(message, *flag, failure, answer);
        if (readiness != Readiness::Ready)
            return readiness;
    }
    BV_LOG_DETAILED("Client configuration completed");
    return Readiness::Ready;
}

CommunicationHandler::Readiness CommunicationHandler::sendInitialize(const std::string& message, bool& sentFlag,
                                                                     const char* failure, std::string& answer)
{
    std::string response;
    // This also succeeds with the failure text of a runner cut off for announcing too long a
    // message; that reply is a Failed one, so it ends as Refused and its reason reaches the
    // caller.
    if (!sendToClient(message, response)) {
        BV_LOG_ERROR(failure);
        return Readiness::NotReady;
    }
    // A runner that could not take its configuration would fail every script in ways far from the cause.
    if (const ReturnMessage reply = ReturnMessage::fromJson(response); !reply.isOk()) {
        BV_LOG_ERROR("ScriptHost refused its configuration: " << reply.getWhat());
        answer = response;
        return Readiness::Refused;
    }
    const std::lock_guard lock(m_mutex);
    sentFlag = true;
    return Readiness::Ready;
}

// Like the other functions that make an "Initialize" message, this reads members without locking;
// the caller must hold m_mutex.
std::string CommunicationHandler::makeModelMessage() const
{
    JsonDocument message;
    message.add("action", "Initialize").add("Service.Name", "Model").add("Service.URL", m_modelUrl);
    return message.toJson() + "\n";
}

std::string CommunicationHandler::makeFrontendMessage() const
{
    JsonDocument message;
    message.add("action", "Initialize").add("Service.Name", "UI").add("Service.URL", m_frontendUrl);
    return message.toJson() + "\n";
}

bool CommunicationHandler::isConfined() const
{
    return m_options.confined && Sandbox::isWanted();
}

std::string CommunicationHandler::getDataBaseAddress() const
{
    const std::lock_guard lock(m_mutex);
    return m_dataBaseInfo.isComplete() ? m_dataBaseInfo.dataBaseUrl : std::string();
}

std::string CommunicationHandler::makeDataBaseMessage() const
{
    // A confined runner reaches the database only through the forwarder's socket inside its sandbox.
    const std::string address =
        isConfined() ? "unix@" + std::string(Sandbox::DatabaseSocket) : m_dataBaseInfo.dataBaseUrl;
    JsonDocument message;
    message.add("action", "Initialize")
        .add("Service.Name", "Database")
        .add("Service.URL", address)
        .add("Site.ID", m_dataBaseInfo.siteId)
        .add("Collection.Name", m_dataBaseInfo.collectionName)
        .add("Username", m_dataBaseInfo.userName)
        .add("Password", m_dataBaseInfo.userPassword);
    if (m_environment)
        message.add("Python.Environment", *m_environment);
    return message.toJson() + "\n";
}

std::string CommunicationHandler::makeServiceMessage() const
{
    JsonDocument message;
    message.add("action", "Initialize")
        .add("Service.Name", m_options.serviceName)
        .add("Session.Count", m_options.sessionCount)
        .add("Service.ID", m_options.serviceID);
    message.getWriter().add("LogFlags",
                            logFlagsToJsonArray(LogDispatcher::instance().getLogFlags(), message.GetAllocator()));
    return message.toJson() + "\n";
}

bool CommunicationHandler::sendToClient(const std::string& message, std::string& response)
{
    std::unique_lock lock(m_mutex);
    // Requests are not queued: while one is in progress the state is WaitingForResponse or
    // ResponseReceived, and a second caller is turned away here.
    if (m_state != ClientState::Ready || m_clientIgnored) {
        BV_LOG_ERROR("No client connected");
        return false;
    }
    if (!m_client) {
        BV_LOG_ERROR("Fatal Error: Client ready but no socket...");
        return false;
    }
    BV_LOG_DETAILED("Writing to client: " << inQuotes(message));
    // Set before the write, since the answer may arrive before writeAll() returns, and in the
    // state Ready processMessage() would drop it as unexpected. The old refusal is cleared so that
    // it cannot answer this request.
    m_state = ClientState::WaitingForResponse;
    m_refusalAnswer.clear();
    // The copy keeps the connection alive while the lock is released and the reader may reset
    // m_client.
    const std::shared_ptr<Client> client = m_client;
    lock.unlock();
    if (!client->connection.writeAll(encodeFrame(message)))
        client->connection.shutdown(); // the reader then reports the loss
    lock.lock();

    const auto received = [&] { return m_state != ClientState::WaitingForResponse; };
    if (m_options.answerLimit.count() > 0) {
        // With a limit of 5000 ms the connection is shut down after 5 s. The second wait has no
        // limit of its own and ends when the reader has reset the state; an answer stored in the
        // meantime is still returned.
        if (!m_changed.wait_for(lock, m_options.answerLimit, received)) {
            BV_LOG_ERROR("ScriptHost gave no answer within " << m_options.answerLimit.count() << " ms");
            if (m_client)
                m_client->connection.shutdown();
            m_changed.wait(lock, received);
        }
    } else {
        // Without a limit, a wait that gets no answer ends by the loss of the connection, which
        // processEnded() brings about when the process ends.
        m_changed.wait(lock, received);
    }
    if (m_state != ClientState::ResponseReceived) {
        if (m_refusalAnswer.empty())
            return false;
        // A refusal counts as an answer so that the caller learns the cause, but the state stays
        // Disconnected, and a new client is needed before another request.
        response = std::move(m_refusalAnswer);
        m_refusalAnswer.clear();
        return true;
    }
    BV_LOG_DETAILED("Client response received: " << inQuotes(m_response));
    response = std::move(m_response);
    m_response.clear();
    // Set after the response has been taken out: until then a further message cannot overwrite it,
    // as processMessage() stores one in WaitingForResponse only.
    m_state = ClientState::Ready;
    return true;
}

// Serves the ping and the model's answers, which stand outside the pairing of request and answer,
// so it leaves the state alone. False when there is no client or the write fails.
bool CommunicationHandler::writeToClient(const std::string& message)
{
    std::shared_ptr<Client> client;
    {
        const std::lock_guard lock(m_mutex);
        client = m_client;
    }
    return client && client->connection.writeAll(encodeFrame(message));
}

void CommunicationHandler::readMessages(std::shared_ptr<Client> client)
{
    FrameDecoder decoder(m_options.messageSizeLimit);
    char buffer[65536];
    for (;;) {
        const size_t received = client->connection.readSome(buffer, sizeof(buffer));
        if (received == 0)
            break;
        decoder.append(std::string_view(buffer, received));
        // A read may end inside a frame or hold several, so the decoder is drained after each
        // read. Complete messages ahead of an oversized frame are processed before the refusal
        // below.
        while (std::optional<std::string> message = decoder.next())
            processMessage(std::move(*message));
        if (decoder.isBroken()) {
            // The frame is refused before its bytes are read, so the runner cannot make this process hold them.
            const std::string reason = "ERROR: The script runner announced a message of " +
                                       std::to_string(decoder.getRefusedLength()) + " bytes, more than the " +
                                       std::to_string(m_options.messageSizeLimit) +
                                       " bytes allowed; the runner was ended";
            BV_LOG_ERROR(reason);
            const std::lock_guard lock(m_mutex);
            // The text must be stored before the reset below, which leaves m_refusalAnswer alone:
            // sendToClient() wakes to Disconnected and tells this case from a plain loss by that
            // text.
            if (m_state == ClientState::WaitingForResponse)
                m_refusalAnswer = ReturnMessage::toJson(ReturnMessage::Failed, reason);
            client->connection.shutdown();
            break;
        }
    }
    BV_LOG_DETAILED("Client disconnected");
    const std::lock_guard lock(m_mutex);
    // A newer client may have taken this one's place, and its state must survive the end of the
    // old reader.
    if (m_client == client)
        resetLocked();
    m_changed.notify_all();
}

void CommunicationHandler::processMessage(std::string&& message)
{
    BV_LOG_DETAILED("Message from client: " << inQuotes(message));
    // Output and model requests are handled in any state, so they may arrive amid a request
    // without being taken for its answer. Output sent ahead of an answer is handed on before the
    // requester wakes, as one thread handles both in order.
    if (message.starts_with(OutputPrefix)) {
        m_output(message.substr(OutputPrefix.size()));
        return;
    }
    if (message.starts_with(ModelRequestPrefix)) {
        answerModelRequest(std::string_view(message).substr(ModelRequestPrefix.size()));
        return;
    }
    std::unique_lock lock(m_mutex);
    if (m_clientIgnored)
        return;
    switch (m_state) {
    case ClientState::WaitingForPing: {
        const ReturnMessage reply = ReturnMessage::fromJson(message);
        if (reply.isOk() && reply.getWhat() == "Ping") {
            m_initializingClient = true;
            m_state = ClientState::Ready;
        } else {
            lock.unlock();
            BV_LOG_ERROR("Invalid client ping response: " << inQuotes(message));
            lock.lock();
            // The connection stays open, but requests are turned away and further replies dropped
            // until the client is reset or replaced.
            m_clientIgnored = true;
        }
        break;
    }
    case ClientState::WaitingForResponse:
        m_response = std::move(message);
        m_state = ClientState::ResponseReceived;
        break;
    default:
        lock.unlock();
        BV_LOG_WARNING("Client send unexpected message: " << inQuotes(message));
        return;
    }
    m_changed.notify_all();
}

void CommunicationHandler::answerModelRequest(std::string_view frame)
{
    // The first line is skipped: in "7\n{}" the line ends at 1, and the message is "{}". Without a
    // line end the message is empty, is no object, and leaves the action empty.
    const size_t lineEnd = frame.find('\n');
    const std::string message(frame.substr(lineEnd == std::string_view::npos ? frame.size() : lineEnd + 1));
    std::string modelUrl;
    {
        const std::lock_guard lock(m_mutex);
        modelUrl = m_modelUrl;
    }
    // The runner runs the user's code, so it may ask only what its own code asks, and only of this session's model.
    // Of members that share a name the model reads another one than a plain reader does, and the runner's own code
    // never repeats one in a request. Inside, the check reads what the model would; and what goes to the model is the
    // request that was checked, written anew.
    JsonDocument request;
    const bool isObject = request.fromJson(message) && request.IsObject();
    // Looked for before the next call, which removes the repeats.
    const bool repeats = isObject && msg::repeatsAMember(request);
    msg::keepLastOfRepeatedMembers(request);
    const std::string action =
        isObject && json::isString(request, keys::Action) ? json::getString(request, keys::Action) : std::string();
    std::string reply;
    bool answered = false;
    if (repeats) {
        BV_LOG_WARNING("Refused the script runner's request to the model that names a member twice");
        reply = "ERROR: The script runner may not send the model a request that names a member twice";
    } else if (!isRunnerModelAction(action)) {
        BV_LOG_WARNING("Refused the script runner's request \"" << action << "\" to the model");
        reply = "ERROR: The script runner may not send \"" + action + "\" to the model";
    } else if (modelUrl.empty()) {
        reply = "ERROR: No model service is connected";
    } else {
        // Runs on the reader thread without m_mutex: other threads can still use the link's state,
        // but nothing more is read from the client until this call returns.
        answered = msg::send({}, modelUrl, MessageType::Execute, request.toJson(), reply, msg::DefaultTimeout);
        if (!answered)
            reply = msg::getLastError();
    }
    // Refusals and failed sends are answered too, as "0" and the reason; "1" goes before the
    // model's own reply.
    if (!writeToClient(std::string(ModelAnswerPrefix) + (answered ? "1\n" : "0\n") + reply))
        BV_LOG_ERROR("The model's answer could not be passed to the script runner");
}

// The caller holds m_mutex and notifies the waiters. The addresses and the database information
// are kept, and the cleared flags have them sent again to the next client.
void CommunicationHandler::resetLocked()
{
    m_client.reset();
    m_state = ClientState::Disconnected;
    m_initializingClient = false;
    m_clientIgnored = false;
    m_configured = false;
    m_serviceInfoSent = m_modelInfoSent = m_frontendInfoSent = m_dataBaseInfoSent = false;
}

void CommunicationHandler::disconnect()
{
    std::thread reader;
    {
        const std::lock_guard lock(m_mutex);
        if (m_client)
            m_client->connection.shutdown();
        reader = std::move(m_reader);
    }
    // Joined without the lock, which the reader takes on its way out. The output function must not
    // call disconnect(), since it runs on that reader, which would then join itself.
    if (reader.joinable())
        reader.join();
    const std::lock_guard lock(m_mutex);
    resetLocked();
    m_changed.notify_all();
}

void CommunicationHandler::processEnded(int64_t processID, bool expected)
{
    if (!expected)
        BV_LOG_ERROR("Client process stopped working");
    {
        const std::lock_guard lock(m_mutex);
        // Stored before the waits are woken, so that a woken thread finds it. There are two kinds
        // to wake: those on m_changed, and an accept() in progress, which the interrupt below
        // ends.
        m_endedProcess = processID;
        // A descendant may still hold the connection open; the link follows the process, not the socket. The end of a
        // replaced runner can be reported after its successor has connected, and must leave that connection alone.
        if (m_client && m_lastClientProcess == processID)
            m_client->connection.shutdown();
        m_changed.notify_all();
    }
    if (m_server)
        m_server->interrupt();
}

void CommunicationHandler::setModelUrl(const std::string& url)
{
    const std::lock_guard lock(m_mutex);
    m_modelUrl = url;
    m_modelInfoSent = false;
}

void CommunicationHandler::setFrontendUrl(const std::string& url)
{
    const std::lock_guard lock(m_mutex);
    m_frontendUrl = url;
    m_frontendInfoSent = false;
}

void CommunicationHandler::setDataBaseInfo(const DataBaseInfo& info)
{
    const std::lock_guard lock(m_mutex);
    m_dataBaseInfo = info;
    m_dataBaseInfoSent = false;
}

void CommunicationHandler::setEnvironment(std::optional<uint64_t> manifestID)
{
    const std::lock_guard lock(m_mutex);
    // Compared before the assignment: an unchanged manifest leaves the flag alone, while a switch
    // between none and some counts as a change.
    if (m_environment != manifestID)
        m_dataBaseInfoSent = false;
    m_environment = manifestID;
}

} // namespace bv::scripthost
