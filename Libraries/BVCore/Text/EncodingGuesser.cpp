#include "BVCore/Text/EncodingGuesser.h"

#include <bit>

namespace bv {
namespace {

bool isCleanUtf8(std::string_view bytes)
{
    int continuationsDue = 0;
    for (const char byte : bytes) {
        const int leadingOnes = std::countl_one(static_cast<unsigned char>(byte));
        const bool isContinuation = leadingOnes == 1;
        if (byte == 0 || leadingOnes > 4 || isContinuation != (continuationsDue > 0))
            return false;
        if (isContinuation)
            --continuationsDue;
        else if (leadingOnes > 1)
            continuationsDue = leadingOnes - 1;
    }
    return continuationsDue == 0;
}

} // namespace

TextEncoding::EncodingStandard EncodingGuesser::operator()(ByteView bytes) const
{
    const auto hasContentAfter = [&](std::string_view mark) {
        return bytes.size() > mark.size() && bytes.starts_with(mark);
    };
    if (hasContentAfter("\xFE\xFF"))
        return TextEncoding::UTF16_BE_BOM;
    if (hasContentAfter("\xFF\xFE"))
        return TextEncoding::UTF16_LE_BOM;
    if (hasContentAfter("\xEF\xBB\xBF"))
        return TextEncoding::UTF8_BOM;
    return isCleanUtf8(bytes) ? TextEncoding::UTF8 : TextEncoding::ISO88591;
}

} // namespace bv
