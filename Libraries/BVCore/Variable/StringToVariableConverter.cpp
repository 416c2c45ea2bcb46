#include "BVCore/Variable/StringToVariableConverter.h"

#include "BVCore/Text/NumberReading.h"

#include <algorithm>
#include <utility>

namespace bv {
namespace {

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

bool isBlank(char c)
{
    return c == ' ' || c == '\t';
}

/// Whether the digits before the decimal separator are grouped in threes by one character throughout: "1,000",
/// "12 345 678". The first group has no leading zero, so that "0,500" is not read as 500.
bool isGroupedInThrees(std::string_view digits, char grouping)
{
    const size_t first = digits.find(grouping);
    if (first == 0 || first > 3 || digits.front() == '0')
        return false;
    for (size_t position = first; position < digits.size(); position += 4) {
        if (digits[position] != grouping || position + 4 > digits.size())
            return false;
        if (!std::all_of(digits.begin() + static_cast<std::ptrdiff_t>(position) + 1,
                         digits.begin() + static_cast<std::ptrdiff_t>(position) + 4, isDigit))
            return false;
    }
    return std::all_of(digits.begin(), digits.begin() + static_cast<std::ptrdiff_t>(first), isDigit);
}

/// A float is widened wherever it is stored, so it must be the very same number: 0.5 is, and 0.1 is not.
bool isExactAsFloat(double value)
{
    return std::isnan(value) || static_cast<float>(value) == value;
}

} // namespace

std::optional<std::string> StringToVariableConverter::toPointNotation(std::string_view text, char decimalSeparator)
{
    const size_t begin = text.find_first_not_of(" \t");
    if (begin == std::string_view::npos)
        return std::string();
    text = text.substr(begin, text.find_last_not_of(" \t") - begin + 1);
    const char grouping = decimalSeparator == '.' ? ',' : '.';
    if (std::ranges::count(text, decimalSeparator) > 1)
        return std::nullopt;

    // The sign, the digits before the decimal separator or exponent, and the rest.
    std::string_view sign;
    if (!text.empty() && (text.front() == '-' || text.front() == '+'))
        sign = text.substr(0, 1);
    const std::string_view magnitude = text.substr(sign.size());
    const size_t integerEnd = std::min(magnitude.find_first_of(std::string{decimalSeparator} + "eE"), magnitude.size());
    const std::string_view integer = magnitude.substr(0, integerEnd);
    const std::string_view rest = magnitude.substr(integerEnd);
    if (rest.find(grouping) != std::string_view::npos || std::ranges::any_of(rest, isBlank))
        return std::nullopt;

    std::string digits(integer);
    if (const auto used = std::ranges::find_if(digits, [&](char c) { return c == grouping || isBlank(c); });
        used != digits.end()) {
        const char groupingUsed = *used;
        if (!isGroupedInThrees(digits, groupingUsed))
            return std::nullopt;
        std::erase(digits, groupingUsed);
    }
    // "+5" is the number 5, and a plus before anything else stays, so that "+-5" is no number.
    const bool plainPlus =
        sign == "+" && !magnitude.empty() && (isDigit(magnitude.front()) || magnitude.front() == decimalSeparator);
    std::string result = plainPlus ? std::string() : std::string(sign);
    result += digits;
    result += rest;
    std::ranges::replace(result, decimalSeparator, '.');
    return result;
}

Variable StringToVariableConverter::operator()(std::string_view text, char decimalSeparator) const
{
    const std::optional<std::string> digits = toPointNotation(text, decimalSeparator);
    if (!digits)
        return std::string(text);
    if (const auto integer = readWholeNumber<int64_t>(*digits))
        return std::in_range<int32_t>(*integer) ? Variable(static_cast<int32_t>(*integer)) : Variable(*integer);
    if (const auto real = readWholeNumber<double>(*digits))
        return isExactAsFloat(*real) ? Variable(static_cast<float>(*real)) : Variable(*real);
    return std::string(text);
}

bool StringToVariableConverter::normaliseNumericString(std::string& text, char decimalSeparator)
{
    std::erase(text, '"');
    // Line ends go; a tab is a blank, which groups digits only in threes, so that "1\t5" does not become 15.
    std::string cleaned = text;
    std::erase_if(cleaned, [](char c) { return c == '\r' || c == '\n'; });
    std::optional<std::string> digits = toPointNotation(cleaned, decimalSeparator);
    if (!digits)
        return false;
    text = std::move(*digits);
    return true;
}

} // namespace bv
