#pragma once

#include "BVCore/Export.h"

#include <string>

namespace bv {

/// What a user is told of a service's reply: the "What" of an envelope ({"Status": "Failed", "What": "ERROR: ..."}),
/// once and without the blank lines around it, or else the reply's own text, such as an "ERROR: " line. Whoever shows
/// or logs a reply for a person passes it through here.
BV_CORE_EXPORT std::string describeReply(const std::string& reply);

/// Whether a reply refuses or fails: an "ERROR: " or "WARNING: " text, or an envelope whose "Status" is "Failed".
BV_CORE_EXPORT bool isRefusalReply(const std::string& reply);

} // namespace bv
