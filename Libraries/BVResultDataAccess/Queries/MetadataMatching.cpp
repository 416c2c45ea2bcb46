/*
 * Decides whether a JSON value meets a condition, which is a comparator and a text. The JSON type
 * picks the C++ type, and the text is then parsed as that same type, so "10" is a number beside a
 * number and plain characters beside a string. Lists and ranges are cut into pieces first, and
 * each piece is parsed alone. Malformed lists and ranges and unknown comparators end in
 * std::invalid_argument.
 */
#include "BVResultDataAccess/Queries/MetadataMatching.h"

#include "BVCore/Text/String.h"
#include "BVCore/Variable/ExplicitStringValueConverter.h"
#include "BVCore/Variable/TypeNames.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace {

struct MetadataRange {
    std::string lower;
    std::string upper;
    bool includesLower;
    bool includesUpper;
};

std::vector<std::string> splitMetadataValueList(std::string_view text)
{
    if (text.empty())
        throw std::invalid_argument("Comma-separated comparison requires at least one value.");
    // One trailing comma is tolerated: "1,2," is read like "1,2".
    if (text.ends_with(','))
        text.remove_suffix(1);

    std::vector<std::string> pieces = bv::String::split(text, ',');
    for (std::string& piece : pieces)
        piece = bv::String::trim(piece);
    if (pieces.empty() || std::ranges::count(pieces, ""))
        throw std::invalid_argument("Comma-separated comparison values must not be empty.");
    return pieces;
}

MetadataRange parseMetadataRange(std::string_view untrimmed)
{
    const std::string text = bv::String::trim(untrimmed);
    // The shortest range has five characters. This test also keeps an empty text away from front()
    // and back().
    if (text.size() < std::string_view("[1,2]").size())
        throw std::invalid_argument("Invalid range. Expected e.g. '[1,3.5)'.");
    if ((text.front() != '[' && text.front() != '(') || (text.back() != ']' && text.back() != ')'))
        throw std::invalid_argument("Invalid range delimiters. Expected '[', '(' and ']', ')'.");
    if (std::ranges::count(text, ',') != 1)
        throw std::invalid_argument("Invalid range. Expected exactly two bounds, e.g. '[1,3.5)'.");

    const size_t comma = text.find(',');
    // In "[1,3.5)" the comma is at 2, so the lower bound is the one character from position 1, and
    // the upper bound is 7 - 2 - 2 = 3 characters from position 3, "3.5".
    const MetadataRange range{bv::String::trim(text.substr(1, comma - 1)),
                              bv::String::trim(text.substr(comma + 1, text.size() - comma - 2)), text.front() == '[',
                              text.back() == ']'};
    if (range.lower.empty() || range.upper.empty())
        throw std::invalid_argument("Range bounds must not be empty.");
    return range;
}

template <class Value>
Value parseMetadataValue(std::string_view text)
{
    using Converter = bv::ExplicitStringValueConverter;
    if constexpr (std::is_same_v<Value, std::string>)
        return std::string(text);
    else if constexpr (std::is_same_v<Value, bool>)
        return Converter::setValueFromString(text, bv::TypeNames::Bool).getBool();
    else if constexpr (std::is_same_v<Value, int64_t>)
        return Converter::setValueFromString(text, bv::TypeNames::Int64).getInt64();
    else
        return static_cast<Value>(Converter::setValueFromString(text, bv::TypeNames::Double).getDouble());
}

template <class Value>
bool isInMetadataRange(const Value& value, const MetadataRange& range)
{
    const auto lower = parseMetadataValue<Value>(range.lower);
    const auto upper = parseMetadataValue<Value>(range.upper);
    // Equal bounds are accepted: 2 lies in [2,2], but not in [2,2).
    if (upper < lower)
        throw std::invalid_argument("Invalid range: upper bound must not be smaller than lower bound.");
    return (range.includesLower ? value >= lower : value > lower) &&
           (range.includesUpper ? value <= upper : value < upper);
}

template <class Value>
bool meetsCondition(const Value& value, const bv::ValueComparisonDescription& condition)
{
    using Condition = bv::ValueComparisonDescription;
    const std::string& comparator = condition.getComparator();
    const std::string& text = condition.getValue();
    if (comparator == Condition::range)
        return isInMetadataRange(value, parseMetadataRange(text));
    if (comparator == Condition::anyOf || comparator == Condition::notAnyOf) {
        // The count goes through every piece even after a match, so each piece has to be readable
        // as the value's type.
        const bool isListed = std::ranges::count(splitMetadataValueList(text), value, parseMetadataValue<Value>) > 0;
        return isListed == (comparator == Condition::anyOf);
    }

    // A partial ordering has room for NaN, for which only "!=" holds.
    const std::partial_ordering order = value <=> parseMetadataValue<Value>(text);
    const std::pair<std::string_view, bool> outcomes[] = {{"=", order == 0},  {"!=", order != 0}, {"<", order < 0},
                                                          {"<=", order <= 0}, {">", order > 0},   {">=", order >= 0}};
    for (const auto& [name, holds] : outcomes) {
        if (name == comparator)
            return holds;
    }
    throw std::invalid_argument("Unsupported operator for comparison: " + comparator);
}

} // namespace

bool metadataValueMatches(const bv::ValueComparisonDescription& condition, const bv::JsonValue& value)
{
    if (value.IsBool())
        return meetsCondition(value.GetBool(), condition);
    if (value.IsString())
        return meetsCondition(std::string(value.GetString(), value.GetStringLength()), condition);
    if (value.IsInt64()) {
        // A bound such as 3.5 must not be cut to 3.
        const bool hasFractions = condition.getValue().find_first_of(".eE") != std::string::npos;
        // The value 3 meets "< 3.5" because both are compared as double. Without such a character
        // the comparison stays in int64_t, which is exact beyond 2^53 too. One fraction in a list
        // or range switches all of it to double.
        return hasFractions ? meetsCondition(value.GetDouble(), condition)
                            : meetsCondition(value.GetInt64(), condition);
    }
    if (value.IsDouble()) {
        // A value such as 0.1 is compared as float, and the condition's text is narrowed in the
        // same way, so both sides are rounded alike. Zero, and a value such as 1e-40 that is
        // subnormal as float, are compared as double.
        const auto single = static_cast<float>(value.GetDouble());
        return std::isnormal(single) ? meetsCondition(single, condition) : meetsCondition(value.GetDouble(), condition);
    }
    throw std::invalid_argument("Unsupported data type for comparison.");
}
