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
    const std::string lower = String::toLower(text);
    return lower == "nan" || lower == "inf" || lower == "-inf" || lower == "+inf";
}

} // namespace bv::StringToNumericCheck
