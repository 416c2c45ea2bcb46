#pragma once

#include "BVCore/Export.h"

#include <string>
#include <string_view>
#include <vector>

namespace bv {

/// Cuts a stream of bytes, read in pieces of any size, into the lines that line feeds end. A line that has not ended
/// yet waits for the next bytes. Only new bytes are searched, so a long line that arrives in many reads is searched
/// once.
class BV_CORE_EXPORT LineBuffer {
public:
    /// The lines that these bytes complete, in order and without their line feeds. Empty lines are left out.
    std::vector<std::string> append(std::string_view bytes);
    /// Forgets the unfinished line, as when a new connection begins.
    void clear() { m_unfinished.clear(); }
    /// The bytes of the unfinished line.
    const std::string& getUnfinished() const { return m_unfinished; }

private:
    std::string m_unfinished;
};

} // namespace bv
