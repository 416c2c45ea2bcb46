#include "BVSystem/Text/DecimalComma.h"

#include "BVSystem/Text/NumberText.h"

#include <cmath>
#include <utility>

namespace bv::NumberText {

namespace {

/// The number that the text would be if its single comma were a decimal point, without the blanks around it, and
/// where the comma stands in it; empty for any other text.
std::optional<std::pair<std::string, size_t>> readWithDecimalPoint(std::string_view text)
{
    const size_t comma = text.find(',');
    if (comma == std::string_view::npos || text.find(',', comma + 1) != std::string_view::npos)
        return std::nullopt;
    // A digit must stand beside the comma, so that "1,", ",5" and "1,5" count, and a lone "," does not.
    const auto isDigit = [&](size_t at) { return at < text.size() && text[at] >= '0' && text[at] <= '9'; };
    if (!isDigit(comma + 1) && !(comma > 0 && isDigit(comma - 1)))
        return std::nullopt;
    std::string corrected(text);
    corrected[comma] = '.';
    if (!parse<double>(corrected))
        return std::nullopt;
    const size_t first = corrected.find_first_not_of(" \t\n\v\f\r");
    const size_t last = corrected.find_last_not_of(" \t\n\v\f\r");
    return std::pair(corrected.substr(first, last - first + 1), comma - first);
}

/// Whether the comma at that place of the number may also group thousands, as in "1,000".
bool mayGroupThousands(const std::string& number, size_t comma)
{
    const std::string_view before = std::string_view(number).substr(0, comma);
    const std::string_view digitsBefore =
        before.starts_with('-') || before.starts_with('+') ? before.substr(1) : before;
    return number.size() - comma == 4 && number.find_first_not_of("+-0123456789.") == std::string::npos &&
           !digitsBefore.empty() && digitsBefore.size() <= 3 && digitsBefore[0] != '0';
}

std::string withoutComma(std::string number, size_t comma)
{
    return number.erase(comma, 1);
}

} // namespace

std::optional<std::string> explainDecimalComma(std::string_view text)
{
    const auto read = readWithDecimalPoint(text);
    if (!read)
        return std::nullopt;
    const auto& [number, comma] = *read;
    // "1,000" may be a thousand with a separator as well as one with a decimal comma.
    if (mayGroupThousands(number, comma))
        return "uses a comma; write " + number + " or " + withoutComma(number, comma);
    return "uses a decimal comma; write " + number;
}

std::optional<std::string> explainDecimalCommaInWholeNumber(std::string_view text)
{
    const auto read = readWithDecimalPoint(text);
    if (!read)
        return std::nullopt;
    const auto& [number, comma] = *read;
    if (mayGroupThousands(number, comma))
        return "uses a comma; write " + withoutComma(number, comma);
    const double value = *parse<double>(number);
    if (value != std::floor(value) || std::abs(value) > 9.0e15)
        return std::string("uses a decimal comma and is not a whole number; write one such as 12");
    return "uses a decimal comma; write " + toText(value);
}

} // namespace bv::NumberText
