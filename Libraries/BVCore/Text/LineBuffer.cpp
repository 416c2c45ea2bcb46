/*
 * Each line feed moves the buffered text out as a line, and what follows the last one is buffered
 * for the next call.
 */
#include "BVCore/Text/LineBuffer.h"

namespace bv {

std::vector<std::string> LineBuffer::append(std::string_view bytes)
{
    std::vector<std::string> lines;
    for (size_t end = bytes.find('\n'); end != std::string_view::npos; end = bytes.find('\n')) {
        m_unfinished.append(bytes.substr(0, end));
        if (!m_unfinished.empty())
            lines.push_back(std::move(m_unfinished));
        // A moved-from string has an unspecified value.
        m_unfinished.clear();
        bytes.remove_prefix(end + 1);
    }
    m_unfinished.append(bytes);
    return lines;
}

} // namespace bv
