/*
 * Gives variables as display text, as query text, or as a list of the strings among them. Display
 * text is formatted kind by kind, while query text comes from the JSON converter once values
 * without a usable form are sorted out.
 */
#include "BVCore/Variable/VariableToStringConverter.h"

#include "BVCore/Variable/VariableToJSONConverter.h"
#include "BVSystem/Text/NumberText.h"

namespace bv {

std::string VariableToStringConverter::operator()(const Variable& value) const
{
    if (value.isNotANumber())
        return {};
    if (value.isConstCharPtr())
        return value.getString();
    if (value.isBool())
        return value.getBool() ? "TRUE" : "FALSE";
    // Integers avoid the double path below, which would add decimals and lose digits above 2^53.
    if (value.isInt32() || value.isInt64())
        return NumberText::toText(value.toInt64());
    if (value.isComplex())
        return NumberText::toFixed(value.getComplex().real()) + "," + NumberText::toFixed(value.getComplex().imag());
    return NumberText::toFixed(value.toDouble());
}

std::string VariableToBSONStringConverter::operator()(const Variable& value) const
{
    const bool hasText =
        value.isNumeric() ? !value.isComplex() && std::isfinite(value.toDouble()) : !value.isNotANumber();
    if (!hasText)
        return {};
    JsonAllocator allocator;
    return json::toJson(VariableToJSONConverter()(value, allocator));
}

std::list<std::string> VariableListToStringListConverter::operator()(const std::list<Variable>& values) const
{
    std::list<std::string> texts;
    for (const Variable& value : values) {
        // Other kinds are skipped, so positions in the result need not match those in the input.
        if (value.isConstCharPtr())
            texts.push_back(value.getString());
    }
    return texts;
}

} // namespace bv
