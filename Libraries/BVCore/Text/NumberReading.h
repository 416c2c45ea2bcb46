#pragma once

#include "BVSystem/Text/NumberText.h"

#include <cstdint>
#include <stdexcept>

namespace bv {

/// The number that a text is from its first to its last character, without white space or a plus sign.
template <NumberText::Number T>
std::optional<T> readWholeNumber(std::string_view text)
{
    T value{};
    const char* const end = text.data() + text.size();
    const auto [rest, error] = std::from_chars(text.data(), end, value);
    return error == std::errc() && rest == end ? std::optional(value) : std::nullopt;
}

/// As std::stod and its siblings read decimal numbers, but the same under every locale. Throws
/// std::invalid_argument ("invalid stod argument") or std::out_of_range ("stod argument out of range").
template <NumberText::Number T>
T readLeadingNumber(std::string_view text)
{
    if (const std::optional<T> value = NumberText::parsePrefix<T>(text))
        return *value;

    const std::string name = std::same_as<T, double>    ? "stod"
                             : std::same_as<T, float>   ? "stof"
                             : std::same_as<T, int32_t> ? "stoi"
                                                        : "stoll";

    // A text that begins like a number can only have failed by its range.
    const size_t firstDigit = text.find_first_of("0123456789");
    if (firstDigit != text.npos && NumberText::parsePrefix<T>(text.substr(0, firstDigit + 1)))
        throw std::out_of_range(name + " argument out of range");
    throw std::invalid_argument("invalid " + name + " argument");
}

} // namespace bv
