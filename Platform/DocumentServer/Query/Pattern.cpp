/*
 * Compiles a regular expression once and tests values against it. The stored form holds the
 * expression and the options, each ended by a zero byte: its front is what gets compiled, and the
 * whole is compared with stored regex values. Searches are limited in heap memory, their time is
 * charged through Operation, and library failures become BadValue errors.
 */
#include "DocumentServer/Query/Pattern.h"

#include "DocumentServer/Runtime/Error.h"
#include "DocumentServer/Runtime/Operation.h"

// Must stand before the include: it makes the library's plain names mean their 8-bit variants.
#define PCRE2_CODE_UNIT_WIDTH 8
#include <pcre2.h>

namespace bv::docserver {

namespace {

uint32_t toFlags(std::string_view options)
{
    // Text that is not valid UTF-8 is searched rather than reported as an error, and \C, which
    // could split a character, fails to compile.
    uint32_t flags = PCRE2_UTF | PCRE2_MATCH_INVALID_UTF | PCRE2_NEVER_BACKSLASH_C;
    for (const char& option : options) {
        switch (option) {
        case 'i': flags |= PCRE2_CASELESS; break;
        case 'm': flags |= PCRE2_MULTILINE; break;
        case 's': flags |= PCRE2_DOTALL; break;
        case 'x': flags |= PCRE2_EXTENDED; break;
        // Accepted without effect, since UTF mode is always on.
        case 'u': break;
        default: refuse("regular expression option", {&option, 1});
        }
    }
    return flags;
}

[[noreturn]] void throwFailure(int status)
{
    PCRE2_UCHAR text[256] = {};
    pcre2_get_error_message(status, text, sizeof text);
    throw Error(codes::BadValue, "Regular expression failed: ", reinterpret_cast<const char*>(text));
}

/// Keeps an expression that backtracks heavily from taking the server's memory.
pcre2_match_context* matchLimits()
{
    // Created once, shared by all patterns and kept until the process ends. The limit counts in
    // KiB, so this is 32 MiB.
    static pcre2_match_context* const limits = [] {
        constexpr uint32_t maxKibibytes = 32 * 1024;
        pcre2_match_context* context = pcre2_match_context_create(nullptr);
        pcre2_set_heap_limit(context, maxKibibytes);
        return context;
    }();
    return limits;
}

} // namespace

Pattern::Pattern(std::string_view expression, std::string_view options)
    : m_storedForm(concat({expression, {"\0", 1}, options, {"\0", 1}}))
{
    int status = 0;
    PCRE2_SIZE offset = 0;
    m_code.reset(pcre2_compile(reinterpret_cast<PCRE2_SPTR>(m_storedForm.data()), expression.size(), toFlags(options),
                               &status, &offset, nullptr),
                 pcre2_code_free);
    if (!m_code)
        throwFailure(status);
}

bool Pattern::matches(const Value& value) const
{
    if (value.type != Type::String)
        return value.type == Type::Regex && value.bytes == m_storedForm;

    const std::string_view text = value.asString();
    const std::unique_ptr<pcre2_match_data, decltype(&pcre2_match_data_free)> match(pcre2_match_data_create(1, nullptr),
                                                                                    pcre2_match_data_free);
    const Operation::Clock::time_point start = Operation::Clock::now();
    const int status = pcre2_match(m_code.get(), reinterpret_cast<PCRE2_SPTR>(text.data()), text.size(), 0, 0,
                                   match.get(), matchLimits());
    // Charged before the status is looked at, so that failed searches count too.
    Operation::chargeMatching(Operation::Clock::now() - start);
    if (status < PCRE2_ERROR_NOMATCH)
        throwFailure(status);
    // Zero is a match as well: it says that the single offset pair had no room for the
    // expression's groups.
    return status >= 0;
}

} // namespace bv::docserver
