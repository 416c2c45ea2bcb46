/*
 * Turns the text of a logging mode into flags, by looking up each name between the bars in a table
 * that also holds the names of whole groups.
 */
#include "BVCore/Logging/LogFlag.h"

#include "BVCore/Text/EnumTexts.h"

#include <ranges>

namespace bv {

namespace {

constexpr auto modeNames = makeEnumTexts<LogFlag>({
    {INFORMATION_LOG, "INFORMATION_LOG"},
    {DETAILED_LOG, "DETAILED_LOG"},
    {WARNING_LOG, "WARNING_LOG"},
    {ERROR_LOG, "ERROR_LOG"},
    {INBOUND_MESSAGE_LOG, "INBOUND_MESSAGE_LOG"},
    {QUEUED_INBOUND_MESSAGE_LOG, "QUEUED_INBOUND_MESSAGE_LOG"},
    {ONEWAY_TLS_INBOUND_MESSAGE_LOG, "ONEWAY_TLS_INBOUND_MESSAGE_LOG"},
    {OUTGOING_MESSAGE_LOG, "OUTGOING_MESSAGE_LOG"},
    {TEST_LOG, "TEST_LOG"},
    {ALL_GENERAL_LOG_FLAGS, "ALL_GENERAL_LOG_FLAGS"},
    {ALL_INCOMING_MESSAGE_LOG_FLAGS, "ALL_INCOMING_MESSAGE_LOG_FLAGS"},
    {ALL_OUTGOING_MESSAGE_LOG_FLAGS, "ALL_OUTGOING_MESSAGE_LOG_FLAGS"},
    {ALL_MESSAGE_LOG_FLAGS, "ALL_MESSAGE_LOG_FLAGS"},
    {ALL_LOG_FLAGS, "ALL_LOG_FLAGS"},
});

} // namespace

LogFlags logFlagsFromLoggingMode(std::string_view mode)
{
    while (mode.starts_with('"'))
        mode.remove_prefix(1);
    while (mode.ends_with('"'))
        mode.remove_suffix(1);
    // A text of nothing but quotes ends up here too. One of only unknown names does not, and
    // enables nothing.
    if (mode.empty())
        return WARNING_LOG | ERROR_LOG;

    LogFlags flags;
    // For example, "WARNING_LOG|TEST_LOG" gives 0x004 | 0x100 = 0x104. Spaces around a name are
    // not trimmed.
    for (const auto name : std::views::split(mode, '|'))
        flags |= modeNames.findValue({name.begin(), name.end()}).value_or(NO_LOG);
    return flags;
}

} // namespace bv
