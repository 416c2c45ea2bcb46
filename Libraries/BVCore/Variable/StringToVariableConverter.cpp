#include "BVCore/Variable/StringToVariableConverter.h"

#include "BVCore/Text/NumberReading.h"
#include "BVCore/Text/String.h"

#include <algorithm>
#include <utility>

namespace bv {
namespace {

void removeGrouping(std::string& text, char decimalSeparator)
{
    std::erase(text, decimalSeparator == '.' ? ',' : '.');
    String::removeWhitespaces(text);
    String::replaced(text, ',', '.');
}

/// A float is widened wherever it is stored, so it must be the very same number: 0.5 is, and 0.1 is not.
bool isExactAsFloat(double value)
{
    return std::isnan(value) || static_cast<float>(value) == value;
}

} // namespace

Variable StringToVariableConverter::operator()(std::string_view text, char decimalSeparator) const
{
    std::string digits(text);
    removeGrouping(digits, decimalSeparator);
    if (const auto integer = readWholeNumber<int64_t>(digits))
        return std::in_range<int32_t>(*integer) ? Variable(static_cast<int32_t>(*integer)) : Variable(*integer);
    if (const auto real = readWholeNumber<double>(digits))
        return isExactAsFloat(*real) ? Variable(static_cast<float>(*real)) : Variable(*real);
    return std::string(text);
}

bool StringToVariableConverter::normaliseNumericString(std::string& text, char decimalSeparator)
{
    std::erase(text, '"');
    if (std::ranges::count(text, decimalSeparator) > 1)
        return false;
    removeGrouping(text, decimalSeparator);
    String::removeControlCharacters(text);
    return true;
}

} // namespace bv
