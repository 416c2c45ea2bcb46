/*
 * Gathers the text of a log record piece by piece. Each overload here turns its argument into
 * characters and passes them on until they reach the string_view overload, which alone changes
 * m_text.
 */
#include "BVCore/Logging/LogMessageStream.h"

#include "BVCore/Json/Serializable.h"

#include <charconv>
#include <cinttypes>
#include <cstdio>

namespace bv {

LogMessageStream::LogMessageStream(std::string_view functionName, LogFlags flags)
    : m_functionName(functionName), m_flags(flags)
{}

LogMessageStream& LogMessageStream::operator<<(std::string_view text)
{
    m_text += text;
    return *this;
}

LogMessageStream& LogMessageStream::operator<<(const std::string& text)
{
    return *this << std::string_view(text);
}

LogMessageStream& LogMessageStream::operator<<(const char* text)
{
    // A string_view must not be made from a null pointer, so null takes the nullptr overload and
    // prints as address zero.
    return text ? *this << std::string_view(text) : *this << nullptr;
}

LogMessageStream& LogMessageStream::operator<<(double number)
{
    char text[32];
    // The digits end at the returned pointer, with no terminating zero. 1234567.0 gives
    // "1.23457e+06", whatever the locale.
    const char* end = std::to_chars(text, std::end(text), number, std::chars_format::general, 6).ptr;
    return *this << std::string_view(text, end);
}

LogMessageStream& LogMessageStream::operator<<(Pointer pointer)
{
    char text[32];
    // Sixteen padded digits, so null prints as 0x0000000000000000.
    std::snprintf(text, sizeof text, "0x%016" PRIxPTR, reinterpret_cast<std::uintptr_t>(pointer.value));
    return *this << text;
}

LogMessageStream& LogMessageStream::operator<<(std::nullptr_t)
{
    return *this << Pointer{nullptr};
}

LogMessageStream& LogMessageStream::operator<<(const Serializable& record)
{
    return *this << record.toJson();
}

LogMessageStream& LogMessageStream::operator<<(const Serializable* record)
{
    return record ? *this << *record : *this << nullptr;
}

} // namespace bv
