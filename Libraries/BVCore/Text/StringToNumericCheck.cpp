/*
 * Judges whether a text is a number, or was meant as one, without handing out a value. The width
 * checks attempt a real conversion and keep just its success, isNotANumber compares whole
 * spellings, and beginsLikeNumber looks at the first characters alone.
 */
#include "BVCore/Text/StringToNumericCheck.h"

#include "BVCore/Text/NumberReading.h"
#include "BVCore/Text/String.h"

namespace bv::StringToNumericCheck {

bool fitsInInt32(std::string_view text)
{
    return readWholeNumber<int32_t>(text).has_value();
}

bool fitsInInt64(std::string_view text)
{
    return readWholeNumber<int64_t>(text).has_value();
}

bool fitsInFloat(std::string_view text)
{
    return readWholeNumber<float>(text).has_value();
}

bool fitsInDouble(std::string_view text)
{
    return readWholeNumber<double>(text).has_value();
}

bool isNotANumber(std::string_view text)
{
    // Lower case makes "NaN" and "-INF" match; "-nan" and "infinity" do not.
    const std::string lower = String::toLower(text);
    return lower == "nan" || lower == "inf" || lower == "-inf" || lower == "+inf";
}

bool beginsLikeNumber(std::string_view text)
{
    const auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
    const size_t start = text.find_first_not_of(" \t\"");
    if (start == std::string_view::npos)
        return false;
    // The character at start remains, so front() is valid below. Removing a sign can empty the
    // text, hence the second test.
    text.remove_prefix(start);
    if (text.front() == '+' || text.front() == '-')
        text.remove_prefix(1);
    if (text.empty())
        return false;
    if (isDigit(text.front()))
        return true;
    if ((text.front() == '.' || text.front() == ',') && text.size() > 1 && isDigit(text[1]))
        return true;
    // The digits zero of scripts that users type numbers in, as UTF-8; each block holds the ten digits in order:
    // full-width (U+FF10), Arabic-Indic (U+0660), extended Arabic-Indic (U+06F0), Devanagari (U+0966).
    constexpr std::string_view zeros[] = {"\xEF\xBC\x90", "\xD9\xA0", "\xDB\xB0", "\xE0\xA5\xA6"};
    for (const std::string_view zero : zeros) {
        // The ten digits of a script differ in their last byte alone, so the bytes before it must
        // match exactly. The size test comes first because that last byte is read below.
        if (text.size() < zero.size() || text.substr(0, zero.size() - 1) != zero.substr(0, zero.size() - 1))
            continue;
        const auto last = static_cast<unsigned char>(text[zero.size() - 1]);
        const auto first = static_cast<unsigned char>(zero.back());
        // The Arabic-Indic five is D9 A5: 0xA5 lies within 0xA0 to 0xA9, so it counts as a digit.
        if (last >= first && last < first + 10)
            return true;
    }
    return false;
}

} // namespace bv::StringToNumericCheck
