#pragma once

#include "BVCore/Export.h"
#include "BVCore/Logging/LogFlag.h"

#include <concepts>
#include <string>
#include <string_view>
#include <type_traits>

namespace bv {

class Serializable;

/// Composes the text of a log record. It logs nothing until it is handed to the LogDispatcher.
class BV_CORE_EXPORT LogMessageStream {
public:
    /// Makes the stream print an address.
    struct Pointer {
        const void* value;
    };

    LogMessageStream(std::string_view functionName, LogFlags flags);

    LogMessageStream& operator<<(std::string_view text);
    LogMessageStream& operator<<(const std::string& text);
    LogMessageStream& operator<<(const char* text);
    /// Six significant digits.
    LogMessageStream& operator<<(double number);
    LogMessageStream& operator<<(Pointer pointer);
    LogMessageStream& operator<<(std::nullptr_t);
    /// The record's JSON text.
    LogMessageStream& operator<<(const Serializable& record);
    LogMessageStream& operator<<(const Serializable* record);

    template <std::integral T>
    LogMessageStream& operator<<(T value)
    {
        if constexpr (std::is_same_v<T, bool>)
            return *this << (value ? "true" : "false");
        else if constexpr (std::is_same_v<T, char>)
            return *this << std::string_view(&value, 1);
        else
            return *this << std::to_string(value);
    }

    /// The enumerator's number.
    template <typename Enum>
    requires std::is_enum_v<Enum> LogMessageStream& operator<<(Enum value)
    {
        return *this << +static_cast<std::underlying_type_t<Enum>>(value);
    }

    const std::string& getText() const { return m_text; }
    const std::string& getFunctionName() const { return m_functionName; }
    const LogFlags& getFlags() const { return m_flags; }

private:
    std::string m_text;
    std::string m_functionName;
    LogFlags m_flags;
};

} // namespace bv
