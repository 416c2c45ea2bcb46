#pragma once

#include "BVScriptHostLink/Export.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace bv::scripthost {

/// The text that marks a message of ScriptHost as a piece of the running script's output, not as an answer.
inline constexpr std::string_view OutputPrefix = "OUTPUT:";

/// A confined ScriptHost holds no certificate. It asks the service for the model service's answer with a message of
/// this prefix, the request's message type as a number and a line feed, then the request; the service answers with a
/// message of the second prefix, "1" for a reply or "0" for none, a line feed, and the reply.
inline constexpr std::string_view ModelRequestPrefix = "MODEL:";
inline constexpr std::string_view ModelAnswerPrefix = "MODEL-ANSWER:";

/// The answer text by which ScriptHost asks to be replaced by a new process before the request is sent again.
inline constexpr std::string_view RestartAnswer = "<Restart>";

/// The longest message that a frame can carry.
inline constexpr size_t MaximumMessageSize = 2'147'483'647;

/// The longest message that a runner sends in normal use. Results travel as files and model requests are small, so
/// a frame announcing more is the runner's fault or its script's attack: reading it would make the service outside
/// the sandbox hold whatever the script chose to send.
inline constexpr size_t DefaultMessageSizeLimit = 16'777'216;

/// One frame: the message's length as a signed 32-bit big-endian number, then its bytes.
/// Throws std::length_error for a message longer than MaximumMessageSize.
BV_SCRIPT_HOST_LINK_EXPORT std::string encodeFrame(std::string_view message);

/// Cuts a byte stream into the messages of its frames, however the bytes arrive.
class BV_SCRIPT_HOST_LINK_EXPORT FrameDecoder {
public:
    /// Longer messages are not read: their length breaks the stream, as a negative one does.
    explicit FrameDecoder(size_t maximumMessageSize = MaximumMessageSize) : m_limit(maximumMessageSize) {}

    void append(std::string_view bytes) { m_buffer.append(bytes); }

    /// The next complete message, or nothing until more bytes have come. A negative length, or one above the limit,
    /// breaks the stream: it gives nothing from then on.
    std::optional<std::string> next();

    bool isBroken() const { return m_broken; }
    /// The length that broke the stream, as announced.
    size_t getRefusedLength() const { return m_refusedLength; }
    /// Bytes received that belong to no complete message yet.
    size_t getPendingSize() const { return m_buffer.size() - m_start; }

private:
    size_t m_limit;
    std::string m_buffer;
    size_t m_start = 0;
    bool m_broken = false;
    size_t m_refusedLength = 0;
};

} // namespace bv::scripthost
