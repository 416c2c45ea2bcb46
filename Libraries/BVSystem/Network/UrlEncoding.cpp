/*
 * Percent-encodes text byte by byte, with a table built at compile time that tells which bytes
 * stay as they are.
 */
#include "BVSystem/Network/UrlEncoding.h"

#include <array>

namespace bv::url {
namespace {

constexpr auto Passes = [] {
    std::array<bool, 256> table{};
    for (const unsigned char byte :
         std::string_view("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789!'()*+,-._~"))
        table[byte] = true;
    return table;
}();

} // namespace

std::string urlEncode(std::string_view text)
{
    constexpr std::string_view HexDigits = "0123456789ABCDEF";
    std::string encoded;
    encoded.reserve(text.size());
    // Unsigned, so that bytes above 127 index the table correctly. A space (32) gives 32 / 16 = 2
    // and 32 % 16 = 0, so "%20".
    for (const unsigned char byte : text) {
        if (Passes[byte])
            encoded += static_cast<char>(byte);
        else
            encoded += {'%', HexDigits[byte / 16], HexDigits[byte % 16]};
    }
    return encoded;
}

} // namespace bv::url
