#pragma once

#include "BVSystem/Export.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace bv {

/// What a copy of a process (ForkedWork) sends on its pipe, cut into frames: a kind of one byte, the length of the
/// payload as 64 bits, the payload.
namespace workFrames {

/// Writes one whole frame; false when the reader has gone. Frames of one writer come one after another only when its
/// threads take turns.
BV_SYSTEM_EXPORT bool send(int descriptor, char kind, std::string_view payload);

/// The frames of a copy's output as they arrive.
class BV_SYSTEM_EXPORT Reader {
public:
    void add(const std::string& bytes) { m_buffer += bytes; }
    /// The next whole frame, when one has arrived.
    bool next(char& kind, std::string& payload);

private:
    std::string m_buffer;
};

} // namespace workFrames

} // namespace bv
