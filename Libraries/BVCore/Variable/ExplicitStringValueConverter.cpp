/*
 * Chooses a reader by the type name and wraps its result in a Variable. The other two overloads
 * end in the first one: one stores the result on the heap, the other passes on serialised JSON.
 */
#include "BVCore/Variable/ExplicitStringValueConverter.h"

#include "BVCore/Text/NumberReading.h"
#include "BVCore/Text/String.h"

namespace bv {

Variable ExplicitStringValueConverter::setValueFromString(std::string_view text, std::string_view typeName)
{
    if (typeName == TypeNames::Double)
        return readLeadingNumber<double>(text);
    if (typeName == TypeNames::Float)
        return readLeadingNumber<float>(text);
    if (typeName == TypeNames::Int32)
        return readLeadingNumber<int32_t>(text);
    if (typeName == TypeNames::Int64)
        return readLeadingNumber<int64_t>(text);
    if (typeName == TypeNames::String)
        return std::string(text);
    if (typeName == TypeNames::Bool) {
        // Letter case does not matter, but the words do: "TRUE" is accepted and "1" throws.
        const std::string lower = String::toLower(text);
        if (lower != "true" && lower != "false")
            throw std::invalid_argument("Boolean value expected (true or false).");
        return lower == "true";
    }
    return {};
}

void ExplicitStringValueConverter::setValueFromString(std::unique_ptr<Variable>& value, std::string_view text,
                                                      std::string_view typeName)
{
    // The text is read before the assignment, so a throw leaves the old variable in place.
    value = std::make_unique<Variable>(setValueFromString(text, typeName));
}

Variable ExplicitStringValueConverter::setValueFromString(const JsonValue& value, std::string_view typeName)
{
    return setValueFromString(json::toJson(value), typeName);
}

} // namespace bv
