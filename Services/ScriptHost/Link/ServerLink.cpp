/*
 * Connects to the service's local socket and exchanges framed messages over it. Writers and
 * readers use separate mutexes, so a thread blocked waiting for a message does not stop another
 * from sending. A model request combines both directions: it writes one frame, then reads until a
 * frame with the answer prefix arrives.
 */
#include "ScriptHost/Link/ServerLink.h"

#include "BVCore/Logging/Log.h"
#include "BVScriptHostLink/Framing/Frame.h"

#include <thread>

namespace bv::scripthost {

bool ServerLink::ensureConnectionToServer(std::chrono::milliseconds limit)
{
    if (m_connection.isOpen())
        return true;
    BV_LOG_DETAILED("Connecting with server " << m_serverName);
    // The deadline is checked only after a failed attempt, so even a limit of zero tries once.
    const auto deadline = std::chrono::steady_clock::now() + limit;
    for (;;) {
        try {
            net::LocalConnection connection = net::LocalConnection::connect(m_serverName);
            // Connecting happens outside the lock; only the swap is guarded, so a concurrent
            // writer sees either the closed or the open connection.
            const std::lock_guard lock(m_writeMutex);
            m_connection = std::move(connection);
            break;
        } catch (const std::exception& error) {
            if (std::chrono::steady_clock::now() >= deadline) {
                BV_LOG_ERROR("Timeout while connecting to server: " << error.what());
                return false;
            }
            // The server may not listen yet; a refused attempt is repeated rather than waited out.
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    }
    m_descriptor = m_connection.getDescriptor();
    BV_LOG_DETAILED("Connected with server");
    return true;
}

bool ServerLink::writeToServer(const std::string& message)
{
    // The check and the write share one lock, so the connection cannot be replaced between them.
    const std::lock_guard lock(m_writeMutex);
    if (!m_connection.isOpen()) {
        BV_LOG_ERROR("Not connected");
        return false;
    }
    return m_connection.writeAll(encodeFrame(message));
}

bool ServerLink::askModel(int messageType, const std::string& message, std::string& response)
{
    // Type 7 with message "abc" is sent as the prefix followed by "7", a line break and "abc".
    if (!writeToServer(std::string(ModelRequestPrefix) + std::to_string(messageType) + "\n" + message))
        return false;
    for (;;) {
        const std::optional<std::string> answer = readMessage();
        if (!answer)
            return false;
        if (!answer->starts_with(ModelAnswerPrefix)) {
            BV_LOG_ERROR("The service sent a message while the model's answer was awaited");
            continue;
        }
        const std::string_view text = std::string_view(*answer).substr(ModelAnswerPrefix.size());
        const size_t lineEnd = text.find('\n');
        // After the prefix, "1\nok" gives the response "ok" and true, while "0\nbad" gives "bad"
        // and false. Without a line break the response is empty and the result false. When no
        // answer arrives at all, the response is left untouched.
        response = lineEnd == std::string_view::npos ? std::string() : std::string(text.substr(lineEnd + 1));
        return text.starts_with("1\n");
    }
}

std::optional<std::string> ServerLink::readMessage()
{
    const std::lock_guard lock(m_readMutex);
    for (;;) {
        // Buffered data is tried before the socket, since one read may bring several frames or
        // part of one. If a read brings one and a half frames, this call returns the first and the
        // next call reads on to complete the second.
        if (std::optional<std::string> message = m_decoder.next())
            return message;
        if (m_decoder.isBroken()) {
            BV_LOG_ERROR("The service sent a frame with a negative length");
            return std::nullopt;
        }
        char buffer[65536];
        const size_t received = m_connection.readSome(buffer, sizeof(buffer));
        if (received == 0)
            return std::nullopt;
        m_decoder.append(std::string_view(buffer, received));
    }
}

} // namespace bv::scripthost
