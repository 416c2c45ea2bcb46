#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

namespace bv {

template <typename Enum>
struct EnumText {
    Enum value;
    std::string_view text;
};

/// The texts of an enumeration, as one table that serves both directions. Where a value or a text is listed twice,
/// its first entry holds, so that older spellings can follow the current one.
///
///     constexpr auto sideTexts = makeEnumTexts<Side>({{Side::Left, "Left"}, {Side::Right, "Right"}});
template <typename Enum, std::size_t Size>
struct EnumTexts {
    std::array<EnumText<Enum>, Size> entries;

    constexpr std::optional<std::string_view> findText(Enum value) const
    {
        for (const EnumText<Enum>& entry : entries) {
            if (entry.value == value)
                return entry.text;
        }
        return std::nullopt;
    }

    constexpr std::optional<Enum> findValue(std::string_view text) const
    {
        for (const EnumText<Enum>& entry : entries) {
            if (entry.text == text)
                return entry.value;
        }
        return std::nullopt;
    }

    constexpr auto begin() const { return entries.begin(); }
    constexpr auto end() const { return entries.end(); }
};

template <typename Enum, std::size_t Size>
constexpr EnumTexts<Enum, Size> makeEnumTexts(const EnumText<Enum> (&entries)[Size])
{
    return {std::to_array(entries)};
}

} // namespace bv
