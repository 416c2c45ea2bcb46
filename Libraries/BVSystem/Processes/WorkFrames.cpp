/*
 * Cuts the byte stream of a pipe into messages: send() puts 9 bytes of header before the payload,
 * and Reader gathers bytes until a frame is whole.
 */
#include "BVSystem/Processes/WorkFrames.h"

#include "BVSystem/Processes/ForkedWork.h"

#include <cstring>

namespace bv::workFrames {

bool send(int descriptor, char kind, std::string_view payload)
{
    std::string frame(1, kind);
    const uint64_t length = payload.size();
    frame.append(reinterpret_cast<const char*>(&length), sizeof length);
    frame.append(payload);
    return ForkedWork::writeAll(descriptor, frame);
}

bool Reader::next(char& kind, std::string& payload)
{
    uint64_t length = 0;
    if (m_buffer.size() < 1 + sizeof length)
        return false;
    std::memcpy(&length, m_buffer.data() + 1, sizeof length);
    // The check above keeps this subtraction from wrapping; adding a huge length instead could
    // overflow.
    if (m_buffer.size() - 1 - sizeof length < length)
        return false;
    kind = m_buffer.front();
    payload = m_buffer.substr(1 + sizeof length, length);
    m_buffer.erase(0, 1 + sizeof length + length);
    return true;
}

} // namespace bv::workFrames
