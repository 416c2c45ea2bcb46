#pragma once

#include "BVCore/Json/JsonGetters.h"

#include <charconv>
#include <cstdint>
#include <limits>
#include <stdexcept>
#include <string>
#include <string_view>

/// Reads the value of a named property whole, or refuses it with a text that names the property and says what it
/// takes. Unlike the getters, nothing falls back to zero: 0.5 is no whole number, 3000000000 is no 32-bit integer,
/// "true" is no Boolean.
namespace bv::json {

class UnreadableValue : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

namespace detail {

/// The value as it stands in the message, shortened when long.
inline std::string describeValue(const JsonValue* value)
{
    if (!value)
        return "nothing";
    if (value->IsNull())
        return "null";
    if (value->IsBool())
        return value->GetBool() ? "true" : "false";
    if (value->IsInt64())
        return std::to_string(value->GetInt64());
    if (value->IsUint64())
        return std::to_string(value->GetUint64());
    if (value->IsNumber()) {
        char text[64];
        const char* const end = std::to_chars(std::begin(text), std::end(text), value->GetDouble()).ptr;
        return std::string(static_cast<const char*>(text), end);
    }
    if (value->IsString()) {
        const std::string_view text(value->GetString(), value->GetStringLength());
        return '"' + std::string(text.substr(0, 40)) + (text.size() > 40 ? "...\"" : "\"");
    }
    return value->IsArray() ? "a list" : "an object";
}

[[noreturn]] inline void refuseValue(std::string_view property, const JsonValue* value, std::string_view expected)
{
    throw UnreadableValue("The value of \"" + std::string(property) + "\" must be " + std::string(expected) + "; " +
                          describeValue(value) + " is not one.");
}

} // namespace detail

/// Any number; null is the NaN that a JSON text cannot hold (a caller decides whether it may be stored).
inline double readWholeDouble(Source source, Key key, std::string_view property)
{
    const JsonValue* value = find(source, key);
    if (value && value->IsNull())
        return std::numeric_limits<double>::quiet_NaN();
    if (!value || !value->IsNumber())
        detail::refuseValue(property, value, "a number");
    return value->GetDouble();
}

/// A whole number within 32 bits; a number written with a fraction or an exponent counts when it is whole (1e3). A
/// refusal names the range that the property takes, `least` to `most`, which its owner checks.
inline std::int32_t readWholeInt32(Source source, Key key, std::string_view property,
                                   std::int32_t least = std::numeric_limits<std::int32_t>::lowest(),
                                   std::int32_t most = std::numeric_limits<std::int32_t>::max())
{
    using Limits = std::numeric_limits<std::int32_t>;
    const JsonValue* value = find(source, key);
    const std::string expected = "a whole number from " + std::to_string(least) + " to " + std::to_string(most);
    if (!value || !value->IsNumber())
        detail::refuseValue(property, value, expected);
    if (value->IsInt())
        return value->GetInt();
    if (value->IsInt64() || value->IsUint64())
        detail::refuseValue(property, value, expected);
    const double number = value->GetDouble();
    if (!(number >= Limits::lowest() && number <= Limits::max()) || number != static_cast<double>(
                                                                                  static_cast<std::int32_t>(number)))
        detail::refuseValue(property, value, expected);
    return static_cast<std::int32_t>(number);
}

inline bool readWholeBool(Source source, Key key, std::string_view property)
{
    const JsonValue* value = find(source, key);
    if (!value || !value->IsBool())
        detail::refuseValue(property, value, "true or false");
    return value->GetBool();
}

inline std::string readWholeText(Source source, Key key, std::string_view property)
{
    const JsonValue* value = find(source, key);
    if (!value || !value->IsString())
        detail::refuseValue(property, value, "a text");
    return {value->GetString(), value->GetStringLength()};
}

} // namespace bv::json
