/*
 * Converts bytes to and from Base64, Base64Url and hexadecimal, and packs them as zlib streams.
 * One table-driven class does the bit work for all three alphabets; it reports where decoding
 * stopped and leaves it to the callers how strict to be. Compressed Base64 runs through both
 * layers, compressing before encoding and decoding before decompressing. The three alphabets are
 * constants, so calls share no changing state.
 */
#include "BVCore/Logging/Log.h"
#include "BVCore/Text/String.h"
#include "BVSystem/Exceptions/Exception.h"

#include <zlib.h>

#include <algorithm>
#include <array>
#include <limits>

namespace bv {
namespace {

/// The digits of a binary-to-text encoding, each of which stands for the same number of bits.
class Alphabet {
public:
    // `digitsRead` is smaller than the text's length when a foreign character stopped the
    // decoding, and is then that character's index.
    struct Decoded {
        std::string bytes;
        size_t digitsRead = 0;
        bool hasTrailingBits = false;
    };

    constexpr Alphabet(std::string_view digits, int bitsPerDigit) : m_digits(digits), m_bitsPerDigit(bitsPerDigit)
    {
        // -1 marks the characters that are no digits. Digit values stay below 64 and so fit beside
        // it in an int8_t.
        m_values.fill(-1);
        for (size_t value = 0; value < digits.size(); ++value)
            m_values[static_cast<uint8_t>(digits[value])] = static_cast<int8_t>(value);
    }

    std::string encode(std::string_view bytes) const
    {
        // Bytes enter the buffer at the low end and leave as digits from the high end of the
        // `waiting` bits. Bits already written stay above them until they are shifted out, so each
        // digit is masked. In Base64, the byte 0x4D gives 010011, "T", and leaves 01, which is
        // filled up to 010000, "Q".
        const uint32_t mask = (1u << m_bitsPerDigit) - 1;
        std::string text;
        // The 4 extra characters leave room for a last partial digit and for padding.
        text.reserve(bytes.size() * 8 / m_bitsPerDigit + 4);
        uint32_t buffer = 0;
        int waiting = 0;
        for (const char byte : bytes) {
            buffer = buffer << 8 | static_cast<uint8_t>(byte);
            for (waiting += 8; waiting >= m_bitsPerDigit; waiting -= m_bitsPerDigit)
                text += m_digits[buffer >> (waiting - m_bitsPerDigit) & mask];
        }
        // The left-over bits become the high bits of one more digit, with zeros below them.
        if (waiting > 0)
            text += m_digits[buffer << (m_bitsPerDigit - waiting) & mask];
        return text;
    }

    /// Stops at the first character that is no digit.
    Decoded decode(std::string_view text) const
    {
        Decoded decoded;
        decoded.bytes.reserve(text.size() * m_bitsPerDigit / 8);
        uint32_t buffer = 0;
        int waiting = 0;
        for (const char digit : text) {
            // A plain char can be negative, which would index before the table.
            const int8_t value = m_values[static_cast<uint8_t>(digit)];
            if (value < 0)
                break;
            ++decoded.digitsRead;
            buffer = buffer << m_bitsPerDigit | static_cast<uint32_t>(value);
            waiting += m_bitsPerDigit;
            if (waiting >= 8) {
                waiting -= 8;
                // The cast keeps the low 8 bits and so drops the bits of earlier bytes.
                decoded.bytes += static_cast<char>(buffer >> waiting);
            }
        }
        // An encoder leaves zeros here. "TQ" decodes to 0x4D with 0000 left over, while "TR" gives
        // the same byte but leaves 0001.
        decoded.hasTrailingBits = (buffer & ((1u << waiting) - 1)) != 0;
        return decoded;
    }

private:
    std::string_view m_digits;
    int m_bitsPerDigit;
    std::array<int8_t, 256> m_values{};
};

constexpr Alphabet base64("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/", 6);
constexpr Alphabet base64Url("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_", 6);
constexpr Alphabet hexadecimal("0123456789abcdef", 4);

constexpr uint64_t maximumPayload = std::numeric_limits<uint32_t>::max();

/// The best ratio that the deflate format can reach.
constexpr uint64_t maximumExpansion = 1032;

std::string_view asText(std::span<const uint8_t> bytes)
{
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

std::vector<uint8_t> asBytes(std::string_view text)
{
    return {text.begin(), text.end()};
}

Alphabet::Decoded decodeBase64Url(std::string_view text)
{
    Alphabet::Decoded decoded = base64Url.decode(text);
    // Padding counts as foreign too, since '=' is not in the alphabet.
    if (decoded.digitsRead != text.size())
        throw InvalidArgumentException("Invalid Base64Url character");
    return decoded;
}

// `caller` puts the public method's name into the log instead of this helper's.
std::string decodeHex(std::string_view text, std::string_view caller)
{
    if (text.size() % 2 != 0) {
        BV_LOG_AS(caller, ERROR_LOG, "Hex string length is not even: \"" + std::string(text) + '"');
        throw InvalidArgumentException("Hex string must have even length");
    }
    // Lower-casing keeps the length, so `digitsRead` is also an index into the original text.
    Alphabet::Decoded decoded = hexadecimal.decode(String::toLower(text));
    if (decoded.digitsRead != text.size()) {
        BV_LOG_AS(caller, ERROR_LOG, std::string("Invalid hex character \"") + text[decoded.digitsRead] + '"');
        throw InvalidArgumentException("Invalid hex character");
    }
    // A member is not moved implicitly on return, so without std::move it would be copied.
    return std::move(decoded.bytes);
}

} // namespace

std::string String::compressRaw(const void* data, uint64_t length)
{
    if (length > maximumPayload)
        throw OutOfBoundsException("String to large for compression.");

    // The worst case for this length. zlib then replaces `size` with the bytes it wrote, and the
    // string is cut to that.
    uLongf size = compressBound(length);
    std::string compressed(size, '\0');
    const int code =
        compress(reinterpret_cast<Bytef*>(compressed.data()), &size, static_cast<const Bytef*>(data), length);
    if (code != Z_OK)
        throw GeneralException("Compression failed with code " + std::to_string(code));
    compressed.resize(size);
    return compressed;
}

std::string String::decompressRaw(std::string_view compressed, uint64_t expectedLength)
{
    // The expected length arrives in messages, so it allocates no more than the stream could hold.
    const uLongf capacity = std::min({expectedLength, compressed.size() * maximumExpansion, maximumPayload});

    // Given no room at all, zlib calls a stream of one byte empty. The spare byte shows that it is not.
    uLongf size = capacity + 1;
    std::string bytes(size, '\0');
    int code = uncompress(reinterpret_cast<Bytef*>(bytes.data()), &size,
                          reinterpret_cast<const Bytef*>(compressed.data()), compressed.size());
    // A filled spare byte means that the stream holds more than the capacity, so it fails with the
    // code zlib gives for a buffer that is too small.
    if (code == Z_OK && size > capacity)
        code = Z_BUF_ERROR;
    if (code != Z_OK)
        throw GeneralException("Decompression failed with code " + std::to_string(code));
    // A stream that holds less than expected is no error; the result is just shorter.
    bytes.resize(size);
    return bytes;
}

std::string String::compressBase64(const void* data, uint64_t length)
{
    std::string text = base64.encode(compressRaw(data, length));
    // Rounds up to a multiple of 4: for 6 digits, (6 + 3) / 4 * 4 is 8, which adds two '='.
    filledSuffix(text, (text.size() + 3) / 4 * 4, '=');
    return text;
}

std::string String::decompressBase64(std::string_view text, uint64_t expectedLength)
{
    // Decoding ends at the padding or at any other foreign character without an error of its own;
    // zlib then judges the bytes read so far.
    return decompressRaw(base64.decode(text).bytes, expectedLength);
}

std::string String::toBase64Url(std::string_view bytes)
{
    return base64Url.encode(bytes);
}

std::string String::toBase64Url(std::span<const uint8_t> bytes)
{
    return base64Url.encode(asText(bytes));
}

std::string String::fromBase64Url(std::string_view text)
{
    return decodeBase64Url(text).bytes;
}

std::vector<uint8_t> String::bytesFromBase64Url(std::string_view text)
{
    // Four digits carry three bytes, and a remainder of one or two bytes takes two or three
    // digits. A single digit left over holds 6 bits, too few for a byte.
    if (text.size() % 4 == 1)
        throw InvalidArgumentException("Invalid Base64Url string length");
    const Alphabet::Decoded decoded = decodeBase64Url(text);
    // Refusing these bits leaves exactly one accepted text for each sequence of bytes.
    if (decoded.hasTrailingBits)
        throw InvalidArgumentException("Invalid Base64Url trailing bits");
    return asBytes(decoded.bytes);
}

std::string String::toHex(std::string_view bytes)
{
    return hexadecimal.encode(bytes);
}

std::string String::toHexString(std::span<const uint8_t> bytes)
{
    return hexadecimal.encode(asText(bytes));
}

std::string String::fromHex(std::string_view text)
{
    return decodeHex(text, BV_FUNCTION_NAME);
}

std::vector<uint8_t> String::bytesFromHexString(std::string_view text)
{
    return asBytes(decodeHex(text, BV_FUNCTION_NAME));
}

} // namespace bv
