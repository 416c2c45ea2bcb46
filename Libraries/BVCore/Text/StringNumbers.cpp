/*
 * Writes numbers in a choice of notations, and translates the notations to and from their names.
 * Lookups that find nothing fall back to Decimal instead of failing. Precision is capped once,
 * before a notation is chosen, so the writers behind the switch receive the limited value.
 */
#include "BVCore/Text/EnumTexts.h"
#include "BVCore/Text/String.h"

#include <algorithm>
#include <cmath>

namespace bv {
namespace {

constexpr auto formatTexts = makeEnumTexts<String::DisplayNumberFormat>({{String::Auto, "Auto"},
                                                                         {String::Decimal, "Decimal"},
                                                                         {String::Integer, "Integer"},
                                                                         {String::Scientific, "Scientific"},
                                                                         {String::Engineering, "Engineering"}});

/// No double has more decimals than this. Precisions come from messages, and must not claim gigabytes of zeros.
constexpr int mostDecimals = 1074;

std::string writeEngineering(double value, int precision)
{
    // The logarithm of zero is minus infinity, which has no integer form, so zero leaves early and
    // ignores the precision. Infinity and NaN leave next for the same reason.
    if (value == 0.0)
        return "0";
    if (!std::isfinite(value))
        return NumberText::toFixed(value, precision);

    // Rounding down to a multiple of three, also below zero, keeps the mantissa from 1 up to 1000:
    // 12345 gives power 3 and mantissa 12.345, and 0.05 gives power -3 and mantissa 50.
    const int power = 3 * static_cast<int>(std::floor(std::log10(std::abs(value)) / 3.0));
    return NumberText::toFixed(value / std::pow(10.0, power), precision) + "e" + std::to_string(power);
}

} // namespace

std::string String::toString(DisplayNumberFormat format)
{
    return std::string(formatTexts.findText(format).value_or("Decimal"));
}

String::DisplayNumberFormat String::stringToDisplayNumberFormat(std::string_view text)
{
    return formatTexts.findValue(text).value_or(Decimal);
}

std::string String::numberToString(double value, DisplayNumberFormat format, int precision)
{
    precision = std::min(precision, mostDecimals);
    switch (format) {
    case Auto: return NumberText::toGeneral(value, precision);
    case Decimal: return NumberText::toFixed(value, precision);
    // Adding zero turns the -0 of a small negative value into 0.
    case Integer: return NumberText::toFixed(std::round(value) + 0.0, 0);
    case Scientific: return NumberText::toScientific(value, precision);
    case Engineering: return writeEngineering(value, precision);
    }
    // Reached only when format holds a value outside the enumeration.
    return {};
}

std::string String::ptrToHexString(const void* pointer)
{
    char digits[16];
    // Sixteen digits hold a 64-bit address. std::to_chars writes no terminating NUL, so the string
    // is built from the range up to end.
    char* const end = std::to_chars(digits, std::end(digits), reinterpret_cast<uintptr_t>(pointer), 16).ptr;
    return fillPrefix(std::string(digits, end), sizeof digits, '0');
}

} // namespace bv
