#pragma once

#include "BVCore/Export.h"

#include <cstddef>
#include <string>

namespace bv {

/// The most of one record's text that is logged. Records often quote what a request carried, and a user's text or a
/// large body would otherwise go whole into every log. The logger's port takes bodies of 1 MiB from senders without a
/// certificate, and escapes can make a text up to six times longer in JSON, so every record reaches it whole.
inline constexpr size_t MostLoggedTextBytes = 128 * 1024;

/// The most of a name or value from outside that a record's text quotes.
inline constexpr size_t MostQuotedBytes = 200;

/// `text` when it has at most `most` bytes; else its beginning, cut at a character's boundary, followed by
/// " ... (N more bytes left out)".
BV_CORE_EXPORT std::string boundedForLog(std::string text, size_t most = MostQuotedBytes);

} // namespace bv
