/*
 * Formats doubles through std::to_chars, which knows no locale. The three notations share one
 * helper and differ in the style they pass.
 */
#include "BVSystem/Text/NumberText.h"

#include <algorithm>
#include <limits>

namespace bv::NumberText {
namespace {

std::string format(double value, std::chars_format style, int precision)
{
    // The largest double in fixed notation, with sign, point and the default precision that a negative one selects.
    constexpr size_t LongestWithoutDecimals = std::numeric_limits<double>::max_exponent10 + 16;
    // With the default precision the longest text has a sign, 309 digits, a point and 6 decimals,
    // so 317 of 324 characters. A negative precision must not shrink the buffer.
    std::string buffer(LongestWithoutDecimals + static_cast<size_t>(std::max(precision, 0)), '\0');
    return {buffer.data(), std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, style, precision).ptr};
}

} // namespace

std::string toFixed(double value, int decimals)
{
    return format(value, std::chars_format::fixed, decimals);
}

std::string toScientific(double value, int decimals)
{
    return format(value, std::chars_format::scientific, decimals);
}

std::string toGeneral(double value, int significantDigits)
{
    return format(value, std::chars_format::general, significantDigits);
}

std::string describeRange(double min, double max, bool isMinExcluded)
{
    if (!isMinExcluded)
        return toText(min) + " to " + toText(max);
    // An upper bound at the largest double or at infinity counts as no bound and is left out.
    return "above " + toText(min) + (max < std::numeric_limits<double>::max() ? " and at most " + toText(max) : "");
}

} // namespace bv::NumberText
