/*
 * Gives the enumerations their text conversions: a table of values and names is searched in either
 * direction, and a miss is logged. Two policies exist for a miss. EnumNames answers with a
 * fallback, while refuseName throws. The list functions walk the same table, so its row order is
 * the order of their results.
 */
#pragma once

#include "BVCore/Logging/Log.h"
#include "BVCore/Text/EnumTexts.h"
#include "BVSystem/Types/Flags.h"

#include <list>
#include <source_location>
#include <stdexcept>
#include <string>

namespace bv {

// What the text conversions of this library's enumerations share. Errors are logged in the name of the caller.

inline std::string inQuotes(std::string_view text)
{
    return '"' + std::string(text) + '"';
}

// The cast to the underlying type keeps the full width, so 64-bit flag enumerations print
// correctly.
template <typename Enum>
std::string numberOf(Enum value)
{
    return std::to_string(static_cast<std::underlying_type_t<Enum>>(value));
}

// The default argument is evaluated where the call stands, so the log names the calling function.
// An unlisted 7 reads as: complaint (7).
template <typename Enum>
void logUnknownValue(std::string_view complaint, Enum value,
                     std::source_location caller = std::source_location::current())
{
    BV_LOG_AS(qualifiedFunctionName(caller.function_name()), ERROR_LOG,
              std::string(complaint) + " (" + numberOf(value) + ")");
}

inline void logUnknownText(std::string_view complaint, std::string_view text,
                           std::source_location caller = std::source_location::current())
{
    BV_LOG_AS(qualifiedFunctionName(caller.function_name()), ERROR_LOG, std::string(complaint) + " " + inQuotes(text));
}

/// For enumerations without a harmless fallback: logs the complaint with the detail, and throws the complaint.
[[noreturn]] inline void refuseName(const std::string& complaint, const std::string& detail = {},
                                    std::source_location caller = std::source_location::current())
{
    BV_LOG_AS(qualifiedFunctionName(caller.function_name()), ERROR_LOG, complaint + detail);
    // The exception carries the complaint alone; the detail goes to the log only.
    throw std::runtime_error(complaint);
}

/// The texts of an enumeration whose conversions log what they do not know and answer with a fallback.
template <typename Enum, std::size_t Size>
struct EnumNames {
    EnumTexts<Enum, Size> texts;
    // A view, not a copy: the text must outlive this object, as a string literal does.
    std::string_view complaint;
    Enum fallback;

    // Takes the caller as a parameter and passes it on; otherwise the log would name toText
    // instead of the conversion that called it.
    std::string toText(Enum value, std::source_location caller = std::source_location::current()) const
    {
        if (const auto text = texts.findText(value))
            return std::string(*text);
        logUnknownValue(complaint, value, caller);
        // Dereferenced without a test, so the fallback must have a row in the table.
        return std::string(*texts.findText(fallback));
    }

    Enum toValue(std::string_view text, std::source_location caller = std::source_location::current()) const
    {
        if (const auto value = texts.findValue(text))
            return *value;
        logUnknownText(complaint, text, caller);
        return fallback;
    }
};

// Deduces Enum and Size from the table, while a literal complaint still converts to a view.
template <typename Enum, std::size_t Size>
EnumNames(const EnumTexts<Enum, Size>&, std::string_view, Enum) -> EnumNames<Enum, Size>;

// Size is deduced from the number of rows in the braced list.
template <typename Enum, std::size_t Size>
constexpr EnumNames<Enum, Size> makeEnumNames(std::string_view complaint, Enum fallback,
                                              const EnumText<Enum> (&entries)[Size])
{
    return {makeEnumTexts(entries), complaint, fallback};
}

template <typename Enum, std::size_t Size>
std::list<Enum> listValues(const EnumTexts<Enum, Size>& texts)
{
    std::list<Enum> values;
    for (const EnumText<Enum>& entry : texts)
        values.push_back(entry.value);
    return values;
}

template <typename Enum, std::size_t Size>
std::list<std::string> listTexts(const EnumTexts<Enum, Size>& texts)
{
    std::list<std::string> list;
    for (const EnumText<Enum>& entry : texts)
        list.emplace_back(entry.text);
    return list;
}

/// The flags that are set, in the order of the table.
template <typename Enum, std::size_t Size>
std::list<Enum> listValues(const EnumTexts<Enum, Size>& texts, Flags<Enum> flags)
{
    std::list<Enum> values = listValues(texts);
    // Starts from all values and drops the unset ones, which keeps the table's order.
    values.remove_if([flags](Enum flag) { return !flags.hasAny(flag); });
    return values;
}

template <typename Enum, std::size_t Size>
std::list<std::string> listTexts(const EnumTexts<Enum, Size>& texts, Flags<Enum> flags)
{
    std::list<std::string> list;
    for (const EnumText<Enum>& entry : texts) {
        if (flags.hasAny(entry.value))
            list.emplace_back(entry.text);
    }
    return list;
}

} // namespace bv
