#pragma once

#include "BVCore/Json/JsonDocument.h"
#include "BVScriptHostLink/Export.h"
#include "BVScriptHostLink/Link/LinkOptions.h"

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace bv::scripthost {

class CommunicationHandler;
class DatabaseForwarder;
class ProjectLogin;
class SubprocessHandler;

/// A service's one access to ScriptHost, the program that runs its Python scripts.
///
/// ScriptHost is started by the first request, connects to a local server that only this user can reach and from
/// which only the started process is accepted, answers a ping, and gets the session's configuration ("Initialize" for
/// the model, the client, the database and the service itself) before the request. Requests of all threads are served
/// one after the other. While a request runs, ScriptHost's output messages are shown and captured as they come.
///
///     SubprocessManager link({.serviceName = "PyritRunnerService", .packageEnvironment = "pyrit-packages", ...});
///     link.setDataBaseInfo(...);
///     std::string answer;
///     if (!link.sendRequest(request, answer)) ... // no answer came
///     link.shutdownSubprocess();              // the next request gets a fresh ScriptHost
class BV_SCRIPT_HOST_LINK_EXPORT SubprocessManager {
public:
    /// Listens at once. A server that cannot listen is logged, and its requests fail.
    explicit SubprocessManager(LinkOptions options);
    /// Ends a running ScriptHost.
    ~SubprocessManager();

    SubprocessManager(const SubprocessManager&) = delete;
    SubprocessManager& operator=(const SubprocessManager&) = delete;

    /// Sends the request, with a line feed after its compact JSON, and waits for the answer, which is ScriptHost's
    /// ReturnMessage text as it came. False when no answer came: ScriptHost could not be started, did not connect,
    /// or ended. A Failed answer to one of the "Initialize" messages is given as the answer, and the request itself
    /// is not sent then, and so is the reason why ScriptHost cannot be confined, such as a missing sandbox program.
    /// Output beyond LinkOptions::outputLimit is left out, and a last piece of output says how many bytes.
    bool sendRequest(const JsonDocument& request, std::string& response);

    /// Whether a ScriptHost is connected.
    bool isConnected() const;
    /// Whether the last request was written to a ScriptHost: when it then has no answer, ScriptHost ended or broke
    /// the link while it ran, rather than failing to start.
    bool wasLastRequestWritten() const { return m_lastRequestWritten; }
    /// Why the last request has no answer, in words for the user: ScriptHost could not be started, or ended (and
    /// how) or stopped answering while the request ran. Waits a moment for the end of a ScriptHost that broke the link.
    std::string describeMissingAnswer() const;

    /// These reach the next ScriptHost that connects, not one already configured. An empty URL is not sent. A
    /// ScriptHost that cannot get its login of the project answers its request with the reason.
    void setDataBaseInfo(const DataBaseInfo& info);
    void setFrontendUrl(const std::string& url);
    void setModelUrl(const std::string& url);

    /// Ends ScriptHost's login of the project at once, for a service whose process ends without destructors; a
    /// ScriptHost that still runs loses its database. The next one to start gets a new login.
    void endDatabaseLogin();

    /// Where the next ScriptHost starts; empty for this process's own folder.
    void setWorkingFolder(const std::filesystem::path& folder);

    /// Ends ScriptHost (SIGKILL) and reaps it. Waits for a request in progress.
    void shutdownSubprocess();
    /// Ends ScriptHost (SIGKILL) at once, and a request in progress fails; for a service whose process ends without
    /// destructors, so that the runner's sandbox is tidied up before the process ends.
    void endSubprocessNow();

    /// The path of the local server, which ScriptHost is given as its first argument.
    std::string getServerName() const;

    /// The process ID of the running ScriptHost, or nothing.
    std::optional<int64_t> getProcessID() const;

    // The capture of one run's output.

    /// Forgets what an earlier capture held, and starts storing.
    void beginOutputCapture();
    /// Stores the text while capturing, and shows it if asked. Output messages arrive here without display, since
    /// they are shown as they come.
    void addOutput(const std::string& text, bool display);
    /// Ends the capture and gives its pieces joined; empty when none ran.
    std::string takeOutput();

    /// The local server's name for a service and session: the service name, "_" and the session ID in Base64url,
    /// or a digest of both where that would be longer than the folder leaves room for.
    static std::string makeServerName(const std::string& serviceName, const std::string& sessionID,
                                      size_t maximumLength);

private:
    /// The request's exchange with ScriptHost, under the request lock; the output bound is kept around it.
    bool exchange(const JsonDocument& request, std::string& response);
    /// Shows and captures script output up to the request's bound, cut before a character, and counts the rest.
    void showOutput(const std::string& text);
    /// Says how much of the request's output was left out, if any, and starts the count afresh.
    void endRunOutput();
    /// False when ScriptHost could not be started; the reason is then a Failed answer in `refusal`, if there is one.
    bool ensureSubprocessRunning(std::string& refusal);
    /// The socket of a forwarder to the database for a confined ScriptHost; empty when it needs none or gets none.
    std::filesystem::path prepareDatabaseForwarder();
    /// False, with the reason as a Failed answer, when the project's login for ScriptHost cannot be had.
    bool prepareProjectLogin(std::string& refusal);

    LinkOptions m_options;
    /// Serialises requests and shutdowns. Taken before the handler's own lock, never after it.
    std::mutex m_requestMutex;
    std::shared_ptr<CommunicationHandler> m_link;
    std::unique_ptr<SubprocessHandler> m_process;
    std::unique_ptr<DatabaseForwarder> m_databaseForwarder;
    /// Guards the two below.
    std::mutex m_loginMutex;
    /// The session's database, whose login ScriptHost never gets.
    std::optional<DataBaseInfo> m_sessionDatabase;
    std::unique_ptr<ProjectLogin> m_projectLogin;
    std::atomic<bool> m_lastRequestWritten = false;

    /// Guards the two counts of one request's script output.
    std::mutex m_outputMutex;
    size_t m_outputShown = 0;
    uint64_t m_outputLeftOut = 0;

    std::mutex m_captureMutex;
    std::vector<std::string> m_output;
    bool m_capturing = false;
};

} // namespace bv::scripthost
