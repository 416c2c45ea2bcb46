#pragma once

#include "BVSystem/Export.h"

#include <charconv>
#include <concepts>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

/// Numbers as text and back, the same under every locale.
namespace bv::NumberText {

template <typename T>
concept Number = std::is_arithmetic_v<T> && !std::same_as<T, bool>;

/// The shortest text that reads back as the same value: "42", "0.1", "1", "1e-15", "inf", "nan".
template <Number T>
std::string toText(T value)
{
    char buffer[64];
    return {buffer, std::to_chars(buffer, buffer + sizeof buffer, value).ptr};
}

/// As "%.*f". With six decimals this is what std::to_string gives in the "C" locale.
BV_SYSTEM_EXPORT std::string toFixed(double value, int decimals = 6);

/// As "%.*e".
BV_SYSTEM_EXPORT std::string toScientific(double value, int decimals = 6);

/// As "%.*g". With six digits this is what a stream writes by default.
BV_SYSTEM_EXPORT std::string toGeneral(double value, int significantDigits = 6);

/// A range as a message names it: "0 to 10"; where `min` itself lies outside, "above 0", or "above 0 and at most 10"
/// below the largest double.
BV_SYSTEM_EXPORT std::string describeRange(double min, double max, bool isMinExcluded = false);

/// Reads the number that a text starts with, after white space and an optional "+", and ignores what follows, as
/// std::stod and std::stoi do. Empty when there is none or it does not fit into T.
/// `length` receives the count of characters used.
template <Number T>
std::optional<T> parsePrefix(std::string_view text, size_t* length = nullptr)
{
    size_t start = text.find_first_not_of(" \t\n\v\f\r");
    if (start == std::string_view::npos)
        return std::nullopt;
    if (text[start] == '+' && !text.substr(start + 1).starts_with('-'))
        ++start;

    T value{};
    const auto [end, error] = std::from_chars(text.data() + start, text.data() + text.size(), value);
    if (error != std::errc())
        return std::nullopt;
    if (length)
        *length = static_cast<size_t>(end - text.data());
    return value;
}

/// Reads a text that is one number, with nothing but white space around it. Empty for any other text.
template <Number T>
std::optional<T> parse(std::string_view text)
{
    size_t length = 0;
    const std::optional<T> value = parsePrefix<T>(text, &length);
    return text.find_first_not_of(" \t\n\v\f\r", length) == std::string_view::npos ? value : std::nullopt;
}

} // namespace bv::NumberText
