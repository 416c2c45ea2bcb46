#include "BVSystem/Text/DecimalComma.h"

#include "BVSystem/Text/NumberText.h"

namespace bv::NumberText {

std::optional<std::string> explainDecimalComma(std::string_view text)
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
    const std::string number = corrected.substr(first, last - first + 1);
    // "1,000" may be a thousand with a separator as well as one with a decimal comma.
    const std::string_view before = std::string_view(number).substr(0, comma - first);
    const std::string_view digitsBefore =
        before.starts_with('-') || before.starts_with('+') ? before.substr(1) : before;
    const bool mayGroupThousands = last - comma == 3 &&
                                   number.find_first_not_of("+-0123456789.") == std::string::npos &&
                                   !digitsBefore.empty() && digitsBefore.size() <= 3 && digitsBefore[0] != '0';
    if (mayGroupThousands) {
        std::string whole = number;
        whole.erase(comma - first, 1);
        return "uses a comma; write " + number + " or " + whole;
    }
    return "uses a decimal comma; write " + number;
}

} // namespace bv::NumberText
