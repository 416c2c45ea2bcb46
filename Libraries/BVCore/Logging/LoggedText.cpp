#include "BVCore/Logging/LoggedText.h"

namespace bv {

std::string boundedForLog(std::string text, size_t most)
{
    if (text.size() <= most)
        return text;
    size_t end = most;
    // Continuation bytes of UTF-8 are 10xxxxxx: the cut goes before the character that they belong to.
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80)
        --end;
    const size_t left = text.size() - end;
    text.resize(end);
    text += " ... (" + std::to_string(left) + " more bytes left out)";
    return text;
}

} // namespace bv
