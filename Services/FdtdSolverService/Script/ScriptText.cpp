/*
 * Turns doubles and texts into characters that a Python parser reads back unchanged by the locale,
 * since std::to_chars ignores it. The three number functions differ only in how many digits they
 * keep.
 */
#include "FdtdSolverService/Script/ScriptText.h"

#include <array>
#include <charconv>
#include <stdexcept>

namespace bv::fdtd::scriptText {

namespace {

std::string general(double value, int precision)
{
    // With at most 12 digits asked for, sign, point and exponent fit easily in 64 characters.
    std::array<char, 64> buffer{};
    const auto [end, error] =
        std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, std::chars_format::general, precision);
    return std::string(buffer.data(), end);
}

} // namespace

std::string number(double value)
{
    return general(value, 12);
}

std::string shortNumber(double value)
{
    return general(value, 6);
}

std::string exact(double value)
{
    std::array<char, 64> buffer{};
    const auto [end, error] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    return std::string(buffer.data(), end);
}

std::string pythonLiteral(std::string_view text)
{
    static constexpr char hex[] = "0123456789abcdef";
    std::string literal = "\"";
    for (const char character : text) {
        // Where char is signed, UTF-8 bytes are negative and would pass as control characters
        // below 0x20, so the tests use the unsigned value. Byte 0x1b becomes \x1b.
        const auto byte = static_cast<unsigned char>(character);
        switch (character) {
        case '\\': literal += "\\\\"; break;
        case '"': literal += "\\\""; break;
        case '\n': literal += "\\n"; break;
        case '\r': literal += "\\r"; break;
        case '\t': literal += "\\t"; break;
        default:
            if (byte < 0x20 || byte == 0x7f) {
                literal += "\\x";
                literal += hex[byte >> 4];
                literal += hex[byte & 0xf];
            } else {
                literal += character;
            }
        }
    }
    return literal + '"';
}

void requirePlainFileName(std::string_view name, const std::string& message)
{
    // The explicit length 3 keeps the NUL in the set of refused characters.
    const bool plain = !name.empty() && name != "." && name != ".." &&
                       name.find_first_of(std::string_view("/\\\0", 3)) == std::string_view::npos;
    if (!plain)
        throw std::runtime_error(message);
}

} // namespace bv::fdtd::scriptText
