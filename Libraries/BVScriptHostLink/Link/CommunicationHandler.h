#pragma once

#include "BVScriptHostLink/Export.h"
#include "BVScriptHostLink/Link/LinkOptions.h"
#include "BVSystem/Network/LocalSocket.h"

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>

namespace bv::scripthost {

/// The local server of the link and its one client, ScriptHost.
///
/// Requests are written by the requesting thread; a reader thread of the client's takes the answers and the output
/// messages. Waiting threads sleep on a condition until the state changes.
class BV_SCRIPT_HOST_LINK_EXPORT CommunicationHandler {
public:
    enum class ClientState : int32_t { Disconnected, WaitingForPing, Ready, WaitingForResponse, ResponseReceived };

    /// How the wait for a configured client ended.
    enum class Readiness { Ready, NotReady, Refused };

    CommunicationHandler(const LinkOptions& options, std::function<void(const std::string&)> output);
    ~CommunicationHandler();

    /// Creates the socket; false, with an error in the log, when it cannot.
    bool listen();
    bool isListening() const { return m_server != nullptr; }
    std::string getServerName() const;

    /// Accepts the connection of that process, pings it, and sends the configuration that it lacks. On Refused the
    /// answer holds ScriptHost's Failed reply to an "Initialize" message.
    /// `isRunning` tells whether that process still runs, so that one that ends before it connects is not waited for.
    Readiness waitForClient(int64_t processID, const std::function<bool()>& isRunning, std::string& answer);

    /// Writes one message and waits for its answer. False when the client was lost, or the limit passed. A runner that
    /// announces an answer longer than the limit is cut off, and the answer is then a failure naming the cause.
    bool sendToClient(const std::string& message, std::string& response);

    /// Closes the connection, waits for its reader, and resets the state, so that the next client is configured anew.
    void disconnect();
    /// The started process has ended. Wakes the waiting threads, and closes the connection if it is that process's;
    /// logged unless the end was asked for.
    void processEnded(int64_t processID, bool expected);

    ClientState getState() const;
    /// Whether that process was connected and is no longer; it never connects again.
    bool hasLostClientOf(int64_t processID) const;

    void setModelUrl(const std::string& url);
    void setFrontendUrl(const std::string& url);
    void setDataBaseInfo(const DataBaseInfo& info);
    /// The manifest named in the database message, for a ScriptHost that must serve it.
    void setEnvironment(std::optional<uint64_t> manifestID);

    /// The database's address, once all of the database information is known; else empty.
    std::string getDataBaseAddress() const;

private:
    struct Client;

    bool acceptClient(int64_t processID, const std::function<bool()>& isRunning);
    Readiness sendConfigToClient(std::string& answer);
    Readiness sendInitialize(const std::string& message, bool& sentFlag, const char* failure, std::string& answer);
    std::string makeModelMessage() const;
    std::string makeFrontendMessage() const;
    std::string makeDataBaseMessage() const;
    std::string makeServiceMessage() const;
    void readMessages(std::shared_ptr<Client> client);
    /// Sends a request of the runner to the session's model, if it is one that the runner may send, and answers it.
    void answerModelRequest(std::string_view frame);
    bool isConfined() const;
    /// Whether the runner's process may be of this account: a sandbox's where we run as root
    /// (Sandbox::isSandboxAccount), else ours.
    bool isRunnerAccount(uint32_t id) const;
    void processMessage(std::string&& message);
    void resetLocked();
    bool writeToClient(const std::string& message);

    const LinkOptions& m_options;
    std::function<void(const std::string&)> m_output;
    std::unique_ptr<net::LocalServer> m_server;

    mutable std::mutex m_mutex;
    std::condition_variable m_changed;
    std::shared_ptr<Client> m_client;
    std::thread m_reader;
    ClientState m_state = ClientState::Disconnected;
    bool m_initializingClient = false;
    bool m_clientIgnored = false;
    bool m_configured = false;
    int64_t m_endedProcess = 0;
    int64_t m_lastClientProcess = 0;
    std::string m_response;
    /// The answer to the request in progress when the runner broke its link by a frame too long; empty otherwise.
    std::string m_refusalAnswer;

    std::string m_modelUrl;
    bool m_modelInfoSent = false;
    std::string m_frontendUrl;
    bool m_frontendInfoSent = false;
    DataBaseInfo m_dataBaseInfo;
    std::optional<uint64_t> m_environment;
    bool m_dataBaseInfoSent = false;
    bool m_serviceInfoSent = false;
};

} // namespace bv::scripthost
