/*
 * Runs one request at a time against a ScriptHost process and starts that process when needed. A
 * request takes the request lock, then the exchange makes sure of a listening link, a database
 * login, a forwarder and a process, waits for the client and sends. The loop repeats with a fresh
 * process when the answer asks for a restart. Script output arrives through the link's callback,
 * is cut to the run's bound, then displayed and captured. Login, output count and capture each
 * have a lock of their own, so they can be reached while a request holds the request lock.
 */
#include "BVScriptHostLink/Link/SubprocessManager.h"

#include "BVCore/Json/JsonGetters.h"
#include "BVCore/Logging/Log.h"
#include "BVCore/Service/ReturnMessage.h"
#include "BVCore/Text/String.h"
#include "BVScriptHostLink/Confinement/DatabaseForwarder.h"
#include "BVScriptHostLink/Confinement/ProjectLogin.h"
#include "BVScriptHostLink/Confinement/Sandbox.h"
#include "BVScriptHostLink/Framing/Frame.h"
#include "BVScriptHostLink/Link/CommunicationHandler.h"
#include "BVScriptHostLink/Link/SubprocessHandler.h"

#include <algorithm>
#include <array>
#include <string_view>
#include <utility>

namespace bv::scripthost {

namespace {

/// 64-bit FNV-1a from a given start, enough to tell apart the sessions of one user.
uint64_t fnv1a(std::string_view text, uint64_t hash)
{
    // The cast keeps bytes from 0x80 up from being sign-extended where char is signed, which would
    // flip the upper bits of the hash. Empty text gives back the start value.
    for (const char character : text) {
        hash ^= static_cast<unsigned char>(character);
        hash *= 0x100000001b3ULL;
    }
    return hash;
}

/// Gives up after this many restarts, so that a runner that always asks for one cannot loop.
constexpr int MaximumRestarts = 2;

} // namespace

std::string SubprocessManager::makeServerName(const std::string& serviceName, const std::string& sessionID,
                                              size_t maximumLength)
{
    std::string name = serviceName + "_" + String::toBase64Url(sessionID);
    if (name.size() <= maximumLength)
        return name;
    // The zero byte keeps the border between the two parts: without it, "ab" with "c" and "a" with
    // "bc" would give the same digest.
    const std::string both = serviceName + '\0' + sessionID;
    std::array<uint8_t, 16> digest{};
    // The same text hashed from two different starts gives two 64-bit halves, which together fill
    // the 16 bytes.
    const uint64_t halves[] = {fnv1a(both, 0xcbf29ce484222325ULL), fnv1a(both, 0x84222325cbf29ce4ULL)};
    // Lowest byte first: index 9 takes halves[1] shifted right by 8, its second byte. Shifting by
    // hand makes the name independent of the machine's byte order.
    for (size_t index = 0; index < digest.size(); ++index)
        digest[index] = static_cast<uint8_t>(halves[index / 8] >> (8 * (index % 8)));
    // A short piece of the service name keeps the socket recognisable.
    return serviceName.substr(0, 16) + "_" + String::toBase64Url(std::span<const uint8_t>(digest));
}

SubprocessManager::SubprocessManager(LinkOptions options) : m_options(std::move(options))
{
    // The link comes before the process handler, whose end notice needs a pointer to it. The
    // handler keeps a reference to m_options, so the options must stay in this object and not be
    // replaced.
    m_link = std::make_shared<CommunicationHandler>(m_options, [this](const std::string& text) { showOutput(text); });
    // The end notice may run after this object is gone, so it holds the link weakly and does
    // nothing once the link no longer exists.
    m_process = std::make_unique<SubprocessHandler>(
        m_options, [link = std::weak_ptr<CommunicationHandler>(m_link)](int64_t processID, bool expected) {
            if (const std::shared_ptr<CommunicationHandler> alive = link.lock())
                alive->processEnded(processID, expected);
        });
    m_link->listen();
}

SubprocessManager::~SubprocessManager()
{
    // The process goes first, so that it is reaped before the link, the forwarder and the login
    // that it uses are taken away.
    m_process->shutdownSubprocess();
    m_link->disconnect();
    m_databaseForwarder.reset();
    m_projectLogin.reset();
}

std::filesystem::path SubprocessManager::prepareDatabaseForwarder()
{
    if (!m_process->isConfining())
        return {};
    // The address is the one the link holds now, so the project's login must have been prepared
    // before, as that step may set it.
    const std::string address = m_link->getDataBaseAddress();
    if (address.empty())
        return {};
    // A forwarder is kept across restarts while the address stays the same. The old one is dropped
    // before the new one is made, so a failed construction leaves none and the next start tries
    // again.
    if (!m_databaseForwarder || m_databaseForwarder->getAddress() != address) {
        m_databaseForwarder.reset();
        try {
            m_databaseForwarder = std::make_unique<DatabaseForwarder>(address);
        } catch (const std::exception& error) {
            // A missing forwarder does not stop the start: the empty path lets ScriptHost run
            // without a database.
            BV_LOG_ERROR("The script runner gets no database: " << error.what());
            return {};
        }
    }
    return m_databaseForwarder->getSocketPath();
}

bool SubprocessManager::prepareProjectLogin(std::string& refusal)
{
    const std::lock_guard lock(m_loginMutex);
    // Nothing to do when no session database is kept, when a login from an earlier start still
    // holds, or when the details are incomplete. In these cases the link keeps the database info
    // it has.
    if (!m_sessionDatabase || m_projectLogin || !m_sessionDatabase->isComplete())
        return true;
    try {
        m_projectLogin = std::make_unique<ProjectLogin>(*m_sessionDatabase);
    } catch (const std::exception& error) {
        refusal = ReturnMessage::toJson(ReturnMessage::Failed,
                                        std::string("The script runner gets no database login: ") + error.what());
        return false;
    }
    m_link->setDataBaseInfo(m_projectLogin->getDataBaseInfo());
    return true;
}

bool SubprocessManager::ensureSubprocessRunning(std::string& refusal)
{
    // The server may have failed to listen at construction, so each start tries again. A failure
    // here leaves the refusal empty, which the exchange reports as no answer at all.
    if (!m_link->isListening() && !m_link->listen())
        return false;
    if (!prepareProjectLogin(refusal))
        return false;
    // The arguments must be made after the login above, since the forwarder's address comes from
    // what the login put into the link.
    if (!m_process->ensureSubprocessRunning(m_link->getServerName(), prepareDatabaseForwarder())) {
        BV_LOG_ERROR("Failed to start subprocess");
        if (const std::string reason = m_process->getStartError(); !reason.empty())
            refusal = ReturnMessage::toJson(ReturnMessage::Failed, "The script runner could not be started: " + reason);
        return false;
    }
    return true;
}

bool SubprocessManager::sendRequest(const JsonDocument& request, std::string& response)
{
    const std::lock_guard lock(m_requestMutex);
    // Tidying and closing the output count happen whether or not an answer came, and still under
    // the lock, so the next request starts its count from zero.
    const bool answered = exchange(request, response);
    // The run's end, as far as its caller sees it.
    m_process->tidyEnvironments();
    endRunOutput();
    return answered;
}

bool SubprocessManager::exchange(const JsonDocument& request, std::string& response)
{
    const std::string message = request.toJson() + "\n";
    m_lastRequestWritten = false;
    // With MaximumRestarts at 2 the request is sent at most three times, in rounds 0, 1 and 2. The
    // answer of round 2 goes to the caller even if it asks for yet another restart.
    for (int restarts = 0;; ++restarts) {
        // A ScriptHost ends when it loses its link, but its end may be reported only after the loss.
        if (const std::optional<int64_t> running = m_process->getProcessID();
            running && m_link->hasLostClientOf(*running))
            m_process->shutdownSubprocess();
        if (std::string refusal; !ensureSubprocessRunning(refusal)) {
            // A runner that cannot start for a reason that the user can mend is answered with it.
            if (refusal.empty())
                return false;
            response = refusal;
            return true;
        }
        // The process may have ended since it was started, so the ID is read again and the rest of
        // the round is tied to this one process.
        const std::optional<int64_t> processID = m_process->getProcessID();
        if (!processID)
            return false;
        std::string refusal;
        // The condition turns false once this process has ended or another has taken its place, so
        // the wait is bound to a runner that can still connect.
        const auto readiness = m_link->waitForClient(
            *processID, [this, processID] { return m_process->getProcessID() == processID; }, refusal);
        if (readiness == CommunicationHandler::Readiness::Refused) {
            response = refusal;
            return true;
        }
        if (readiness != CommunicationHandler::Readiness::Ready)
            return false;
        // Set before sending, so that a link that breaks during the exchange counts as an end
        // while the script ran, not as a failed start.
        m_lastRequestWritten = true;
        if (!m_link->sendToClient(message, response))
            return false;
        // A runner that the link cut off, for an answer too long, is not left to run the user's code on.
        if (m_link->hasLostClientOf(*processID))
            m_process->shutdownSubprocess();

        if (!m_options.restartWhenAsked || restarts == MaximumRestarts)
            return true;
        const ReturnMessage reply = ReturnMessage::fromJson(response);
        if (!reply.isOk() || reply.getWhat() != RestartAnswer)
            return true;
        // The next runner is set up for the environment that this request needs.
        BV_LOG_DETAILED("ScriptHost asks for a restart");
        const ConstJsonObject members = request.getConstObject();
        // A request without the member clears the environment, so one set by an earlier restart
        // does not carry over.
        m_link->setEnvironment(json::isUInt64(members, "Python.Environment")
                                   ? std::optional<uint64_t>(json::getUInt64(members, "Python.Environment"))
                                   : std::nullopt);
        // Both the process and its connection must be gone before the next round, which then
        // starts a new ScriptHost and sends the same message again.
        m_process->shutdownSubprocess();
        m_link->disconnect();
    }
}

bool SubprocessManager::isConnected() const
{
    return m_link->getState() != CommunicationHandler::ClientState::Disconnected;
}

void SubprocessManager::setDataBaseInfo(const DataBaseInfo& info)
{
    const std::lock_guard lock(m_loginMutex);
    // A login made for the previous database is dropped in either case, so the next start cannot
    // reuse it.
    m_projectLogin.reset();
    m_sessionDatabase.reset();
    if (info.sessionServiceUrl.empty()) {
        m_link->setDataBaseInfo(info);
        return;
    }
    // The project's login is asked for when a ScriptHost starts, so that a service that runs no script makes none.
    m_sessionDatabase = info;
    // The link gets empty details rather than the session's own login. They are replaced when the
    // project's login is made.
    m_link->setDataBaseInfo({});
}

void SubprocessManager::endDatabaseLogin()
{
    // The request lock is not taken, so this works during a run. The session database stays, which
    // lets the next start make a new login.
    const std::lock_guard lock(m_loginMutex);
    m_projectLogin.reset();
}

void SubprocessManager::setFrontendUrl(const std::string& url)
{
    m_link->setFrontendUrl(url);
}

void SubprocessManager::setModelUrl(const std::string& url)
{
    m_link->setModelUrl(url);
}

void SubprocessManager::setWorkingFolder(const std::filesystem::path& folder)
{
    m_process->setWorkingFolder(folder);
}

void SubprocessManager::shutdownSubprocess()
{
    // The request lock makes this wait for the exchange to finish, so the link is not disconnected
    // under it.
    const std::lock_guard lock(m_requestMutex);
    m_process->shutdownSubprocess();
    m_link->disconnect();
}

void SubprocessManager::endSubprocessNow()
{
    // Takes no request lock on purpose: waiting for it would mean waiting for the very request
    // that this call is to break off.
    m_process->shutdownSubprocess();
}

std::string SubprocessManager::getServerName() const
{
    return m_link->getServerName();
}

std::string SubprocessManager::describeMissingAnswer() const
{
    if (!m_lastRequestWritten)
        return "The script runner could not be started";
    // The link can break shortly before the process is reaped, so up to two seconds are given for
    // its end to become known.
    const std::string end = m_process->describeEnd(std::chrono::seconds(2));
    return end.empty() ? "The script runner stopped answering while the script ran"
                       : "The script runner ended with " + end + " while the script ran";
}

std::optional<int64_t> SubprocessManager::getProcessID() const
{
    return m_process->getProcessID();
}

void SubprocessManager::showOutput(const std::string& text)
{
    std::string_view shown = text;
    {
        const std::lock_guard lock(m_outputMutex);
        // Taking the smaller value keeps the unsigned subtraction from wrapping below zero.
        const size_t room = m_options.outputLimit - std::min(m_outputShown, m_options.outputLimit);
        if (shown.size() > room) {
            // With room for 2 bytes and the text "a", C3 A9, "b", the byte at index 2 is a
            // continuation, so the cut moves back to 1: "a" is shown and 3 bytes are counted as
            // left out.
            size_t end = room;
            // Continuation bytes of UTF-8 are 10xxxxxx: the cut goes before the character that they belong to.
            while (end > 0 && (static_cast<unsigned char>(shown[end]) & 0xC0) == 0x80)
                --end;
            m_outputLeftOut += shown.size() - end;
            shown = shown.substr(0, end);
            // Nothing later slips into what the cut left over, so what is shown stays the output's beginning.
            m_outputShown = m_options.outputLimit;
        } else {
            m_outputShown += shown.size();
        }
    }
    if (shown.empty())
        return;
    // The output lock is released by now, so the display callback does not run under it.
    const std::string piece(shown);
    if (m_options.display)
        m_options.display(piece);
    addOutput(piece, false);
}

void SubprocessManager::endRunOutput()
{
    uint64_t leftOut = 0;
    {
        const std::lock_guard lock(m_outputMutex);
        // Both counts are reset together under the lock, and the note is built from the copy after
        // it is released.
        leftOut = std::exchange(m_outputLeftOut, 0);
        m_outputShown = 0;
    }
    if (leftOut == 0)
        return;
    const size_t limit = m_options.outputLimit;
    // A limit of 10485760 reads "10 MiB", while 1500000 is no whole multiple of 1048576 and reads
    // "1500000 bytes".
    const std::string most =
        limit % (1 << 20) == 0 ? std::to_string(limit >> 20) + " MiB" : std::to_string(limit) + " bytes";
    const std::string note = "\n... (" + std::to_string(leftOut) +
                             " more bytes of the script's output left out; a run shows at most " + most + ")\n";
    // Shown also where nothing is captured, as the output before it was.
    if (m_options.display)
        m_options.display(note);
    addOutput(note, false);
}

void SubprocessManager::beginOutputCapture()
{
    const std::lock_guard lock(m_captureMutex);
    m_output.clear();
    m_capturing = true;
}

void SubprocessManager::addOutput(const std::string& text, bool display)
{
    {
        // The observer is called under this lock, which keeps its pieces in stored order. It must
        // not call back into the capture methods, as the mutex is not recursive.
        const std::lock_guard lock(m_captureMutex);
        if (!m_capturing)
            return;
        m_output.push_back(text);
        if (m_options.observeCapture)
            m_options.observeCapture(text);
    }
    if (display && m_options.display)
        m_options.display(text);
}

std::string SubprocessManager::takeOutput()
{
    const std::lock_guard lock(m_captureMutex);
    if (!m_capturing)
        return {};
    // The pieces stay stored until the next capture begins, but a second call returns empty
    // because capturing is off.
    m_capturing = false;
    std::string joined;
    for (const std::string& piece : m_output)
        joined += piece;
    return joined;
}

} // namespace bv::scripthost
