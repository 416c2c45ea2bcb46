#include "BVCore/Text/EncodingConverters.h"

#include "BVCore/Text/Utf8.h"

#include <stdexcept>

namespace bv {

std::string EncodingConverter_ISO88591ToUTF8::operator()(ByteView bytes) const
{
    std::string text;
    text.reserve(bytes.size());
    for (const char byte : bytes.substr(0, bytes.find('\0'))) {
        const auto character = static_cast<unsigned char>(byte);
        if (character < 0x80 || character >= 0xA0)
            utf8::append(text, character);
    }
    return text;
}

std::string EncodingConverter_UTF16ToUTF8::operator()(TextEncoding::EncodingStandard encoding, ByteView bytes) const
{
    const size_t unitCount = bytes.size() / 2;
    if (unitCount == 0)
        throw std::out_of_range("UTF-16 text is shorter than its byte-order mark");

    const size_t highByte = encoding == TextEncoding::UTF16_LE_BOM ? 1 : 0;
    const auto unit = [&](size_t index) -> char32_t {
        return static_cast<uint8_t>(bytes[2 * index + highByte]) << 8 |
               static_cast<uint8_t>(bytes[2 * index + 1 - highByte]);
    };

    std::string text;
    text.reserve(unitCount);
    for (size_t i = unit(0) == 0xFEFF ? 1 : 0; i < unitCount; ++i) {
        char32_t character = unit(i);
        const bool startsPair = (character & 0xFC00) == 0xD800 && i + 1 < unitCount && (unit(i + 1) & 0xFC00) == 0xDC00;
        if (startsPair)
            character = 0x10000 + ((character & 0x3FF) << 10 | (unit(++i) & 0x3FF));
        utf8::append(text, character);
    }
    return text;
}

} // namespace bv
