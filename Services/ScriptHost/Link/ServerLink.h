#pragma once

#include "BVScriptHostLink/Framing/Frame.h"
#include "BVSystem/Network/LocalSocket.h"

#include <atomic>
#include <chrono>
#include <functional>
#include <mutex>
#include <optional>
#include <string>

namespace bv::scripthost {

/// ScriptHost's end of the link to the service that started it.
///
/// Frames are written straight to the socket under a lock, so that the output thread's messages leave while the main
/// thread runs a script, and so that no two frames interleave.
class ServerLink {
public:
    void setServerName(std::string name) { m_serverName = std::move(name); }
    const std::string& getServerName() const { return m_serverName; }

    /// Connects, trying again until the limit passes while nobody listens yet.
    bool ensureConnectionToServer(std::chrono::milliseconds limit);

    /// One frame. False, with an error in the log, when there is no connection.
    bool writeToServer(const std::string& message);

    /// Waits for the next whole message; empty once the service has closed the link.
    std::optional<std::string> readMessage();

    /// Has the service send a request to the session's model and waits for its reply, which comes before any other
    /// message, since the service waits for this process's answer meanwhile. False when no reply came.
    bool askModel(int messageType, const std::string& message, std::string& response);

    /// The socket, for the abort handler, which may only write. -1 before the connection.
    const std::atomic<int>& getDescriptorForEmergencies() const { return m_descriptor; }

private:
    std::string m_serverName;
    net::LocalConnection m_connection;
    std::atomic<int> m_descriptor = -1;
    std::mutex m_writeMutex;
    FrameDecoder m_decoder;
    std::mutex m_readMutex;
};

} // namespace bv::scripthost
