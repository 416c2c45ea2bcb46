#include "BVScriptHostLink/Framing/Frame.h"

#include <cstdint>
#include <stdexcept>

namespace bv::scripthost {

std::string encodeFrame(std::string_view message)
{
    if (message.size() > MaximumMessageSize)
        throw std::length_error("A message of " + std::to_string(message.size()) + " bytes does not fit a frame");
    const auto length = static_cast<uint32_t>(message.size());
    std::string frame;
    frame.reserve(4 + message.size());
    for (const int shift : {24, 16, 8, 0})
        frame.push_back(static_cast<char>((length >> shift) & 0xFF));
    frame.append(message);
    return frame;
}

std::optional<std::string> FrameDecoder::next()
{
    if (m_broken || getPendingSize() < 4)
        return std::nullopt;
    const auto* header = reinterpret_cast<const unsigned char*>(m_buffer.data() + m_start);
    const uint32_t length =
        (uint32_t(header[0]) << 24) | (uint32_t(header[1]) << 16) | (uint32_t(header[2]) << 8) | uint32_t(header[3]);
    if (length > m_limit) {
        m_broken = true;
        m_refusedLength = length;
        return std::nullopt;
    }
    if (getPendingSize() - 4 < length)
        return std::nullopt;
    // A message that fills the buffer, as a long reply does, is moved out rather than copied.
    if (m_start == 0 && m_buffer.size() == 4 + size_t(length)) {
        m_buffer.erase(0, 4);
        std::string message = std::move(m_buffer);
        m_buffer = std::string();
        return message;
    }
    std::string message = m_buffer.substr(m_start + 4, length);
    m_start += 4 + length;
    // Drop consumed bytes once they outweigh the rest, so that a long stream does not keep them all.
    if (m_start > 65536 && m_start * 2 > m_buffer.size()) {
        m_buffer.erase(0, m_start);
        m_start = 0;
    }
    return message;
}

} // namespace bv::scripthost
