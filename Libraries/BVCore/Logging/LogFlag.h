#pragma once

#include "BVCore/Export.h"
#include "BVSystem/Types/Flags.h"

#include <cstdint>
#include <string_view>

namespace bv {

/// Classifies a log record. The names are those of BRAVINE_LOGGING_MODE.
enum LogFlag : std::uint64_t {
    NO_LOG = 0,
    INFORMATION_LOG = 0x001,
    DETAILED_LOG = 0x002,
    WARNING_LOG = 0x004,
    ERROR_LOG = 0x008,
    INBOUND_MESSAGE_LOG = 0x010,
    QUEUED_INBOUND_MESSAGE_LOG = 0x020,
    ONEWAY_TLS_INBOUND_MESSAGE_LOG = 0x040,
    OUTGOING_MESSAGE_LOG = 0x080,
    TEST_LOG = 0x100,

    ALL_GENERAL_LOG_FLAGS = 0x0F,
    ALL_INCOMING_MESSAGE_LOG_FLAGS = 0x70,
    ALL_OUTGOING_MESSAGE_LOG_FLAGS = 0x80,
    ALL_MESSAGE_LOG_FLAGS = 0xF0,
    ALL_LOG_FLAGS = 0xFF, ///< Without TEST_LOG.
};

BV_FLAG_OPERATORS(LogFlag)

using LogFlags = Flags<LogFlag>;

/// Reads a value of BRAVINE_LOGGING_MODE: names joined by "|", perhaps in double quotes. Unknown names are ignored;
/// an empty text means warnings and errors.
BV_CORE_EXPORT LogFlags logFlagsFromLoggingMode(std::string_view mode);

} // namespace bv
