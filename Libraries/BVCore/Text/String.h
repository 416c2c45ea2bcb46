#pragma once

#include "BVCore/Export.h"
#include "BVSystem/Text/NumberText.h"

#include <cmath>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace bv {

/// Operations on texts. Narrow texts are bytes, UTF-8 by convention; wide texts are UTF-32. Nothing depends on the
/// locale. An operation named by a past participle changes its argument; its twin with the plain verb returns a copy.
class BV_CORE_EXPORT String {
public:
    enum DisplayNumberFormat : int32_t { Auto, Decimal, Integer, Scientific, Engineering };

    String() = delete;

    /// Only the ASCII letters change.
    static std::string toLower(std::string_view text);
    static std::string toUpper(std::string_view text);

    static bool startsWith(std::string_view text, std::string_view prefix) { return text.starts_with(prefix); }
    static bool startsWith(std::wstring_view text, std::wstring_view prefix) { return text.starts_with(prefix); }
    static bool endsWith(std::string_view text, std::string_view suffix) { return text.ends_with(suffix); }
    static bool endsWith(std::wstring_view text, std::wstring_view suffix) { return text.ends_with(suffix); }

    /// Overlapping occurrences count.
    static size_t count(std::string_view text, std::string_view pattern);

    /// The index of the n-th occurrence, counted from 1, or `std::string::npos`.
    static size_t findOccurance(std::string_view text, char character, int n);

    /// Replaces every occurrence. Replacements are not searched again, and an empty search text matches nowhere.
    static std::string replace(std::string_view text, std::string_view search, std::string_view replacement);
    static std::wstring replace(std::wstring_view text, std::wstring_view search, std::wstring_view replacement);
    static std::string replace(std::string text, char search, char replacement);
    static std::wstring replace(std::wstring text, wchar_t search, wchar_t replacement);
    static void replaced(std::string& text, std::string_view search, std::string_view replacement);
    static void replaced(std::wstring& text, std::wstring_view search, std::wstring_view replacement);
    static void replaced(std::string& text, char search, char replacement);
    static void replaced(std::wstring& text, wchar_t search, wchar_t replacement);

    /// An empty text is one empty part, and an empty separator matches nowhere.
    static std::vector<std::string> split(std::string_view text, std::string_view separator, bool skipEmpty = false);
    static std::vector<std::string> split(std::string_view text, char separator, bool skipEmpty = false);
    static std::vector<std::wstring> split(std::wstring_view text, std::wstring_view separator, bool skipEmpty = false);
    static std::vector<std::wstring> split(std::wstring_view text, wchar_t separator, bool skipEmpty = false);

    /// The line that begins at `position`, without its "\n", and moves `position` past it; none when no line is left.
    /// A text that ends with "\n" has no empty line after it, and a "\r" stays part of its line.
    static std::optional<std::string_view> nextLine(std::string_view text, size_t& position);

    /// Splits outside double quotes, which stay in the parts. An empty text has no parts. With `evaluateEscapes`,
    /// backslash sequences become their characters, unknown ones are logged and dropped, and `\0` ends the text.
    static std::vector<std::string> smartSplit(std::string_view text, std::string_view separator,
                                               bool evaluateEscapes = true, bool skipEmpty = false);

    /// The texts of any range with the separator between them.
    template <typename Texts>
    static std::string join(const Texts& texts, std::string_view separator);

    static std::string trim(std::string_view text);

    /// Drops the leading `removeCharacters` and then, if there are `stopCharacters`, all before the first of those.
    static std::string removePrefix(std::string_view text, std::string_view removeCharacters,
                                    std::string_view stopCharacters = {});
    static std::string removeSuffix(std::string_view text, std::string_view removeCharacters,
                                    std::string_view stopCharacters = {});
    static std::string removePrefixSuffix(std::string_view text, std::string_view removeCharacters,
                                          std::string_view stopCharacters = {});

    /// Removes blanks only; tabs and line ends stay.
    static void removeWhitespaces(std::string& text);

    /// Removes line feeds, carriage returns and tabs.
    static void removeControlCharacters(std::string& text);

    /// Pads up to the length. A longer text is not cut.
    static std::string fillPrefix(std::string text, size_t length, char fill);
    static std::string fillSuffix(std::string text, size_t length, char fill);
    static void filledPrefix(std::string& text, size_t length, char fill);
    static void filledSuffix(std::string& text, size_t length, char fill);

    /// Converts up to the first zero character. Invalid input becomes U+FFFD.
    static std::string toString(std::wstring_view text);
    static std::wstring toWString(std::string_view text);

    static std::unique_ptr<char[]> getCStringCopy(std::string_view text);
    static std::unique_ptr<wchar_t[]> getCStringCopy(std::wstring_view text);

    /// Writes tabs and line feeds as `\t` and `\n`. A text that is escaped already stays as it is.
    static std::string addEscapeCharacters(std::string_view text);

    /// An unknown sequence is logged and loses its backslash. `\0` gives a zero byte and ends the text.
    static std::string evaluateEscapeCharacters(std::string_view text);

    /// A regular expression that matches the text literally.
    static std::string escapeRegex(std::string_view text);

    /// Unknown formats and texts stand for Decimal.
    static std::string toString(DisplayNumberFormat format);
    static DisplayNumberFormat stringToDisplayNumberFormat(std::string_view text);

    /// The text of a number for display. `precision` counts significant digits for Auto and decimals otherwise.
    static std::string numberToString(double value, DisplayNumberFormat format, int precision);

    /// Reads one finite decimal number between optional white space. Where the text holds anything else, `failed` is
    /// set and the result is the number that it begins with, or 0.
    template <typename Number>
    static Number toNumber(std::string_view text, bool& failed);

    /// Sixteen lower-case digits.
    static std::string ptrToHexString(const void* pointer);

    /// A zlib stream. Throws OutOfBoundsException from 4 GiB on.
    static std::string compressRaw(const void* data, uint64_t length);

    /// Throws GeneralException when the stream is damaged or holds more than `expectedLength` bytes.
    static std::string decompressRaw(std::string_view compressed, uint64_t expectedLength);

    /// A zlib stream in padded standard Base64. It carries no length: send the uncompressed length beside it.
    static std::string compressBase64(const void* data, uint64_t length);
    static std::string compressBase64(std::string_view data) { return compressBase64(data.data(), data.size()); }

    /// The bytes that `compressBase64` was given. Throws as `decompressRaw` does.
    static std::string decompressBase64(std::string_view text, uint64_t expectedLength);

    /// The URL-safe alphabet of RFC 4648, without padding.
    static std::string toBase64Url(std::string_view bytes);
    static std::string toBase64Url(std::span<const uint8_t> bytes);

    /// Throws InvalidArgumentException for a character outside the alphabet, and ignores left-over bits.
    static std::string fromBase64Url(std::string_view text);

    /// Throws InvalidArgumentException for every text that `toBase64Url` cannot have written.
    static std::vector<uint8_t> bytesFromBase64Url(std::string_view text);

    static std::string toHex(std::string_view bytes);
    static std::string toHexString(std::span<const uint8_t> bytes);

    /// Accepts digits of both cases. Logs and throws InvalidArgumentException for anything else.
    static std::string fromHex(std::string_view text);
    static std::vector<uint8_t> bytesFromHexString(std::string_view text);
};

template <typename Texts>
std::string String::join(const Texts& texts, std::string_view separator)
{
    std::string result;
    std::string_view gap;
    for (const auto& text : texts) {
        result.append(gap).append(text);
        gap = separator;
    }
    return result;
}

template <typename Number>
Number String::toNumber(std::string_view text, bool& failed)
{
    const std::optional<Number> number = NumberText::parsePrefix<Number>(text);
    const bool found = number && std::isfinite(*number);
    failed = !found || !NumberText::parse<Number>(text);
    return found ? *number : Number();
}

} // namespace bv
