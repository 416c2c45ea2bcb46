#pragma once

#include "BVCommunication/Export.h"
#include "BVCore/Json/JsonDocument.h"

#include <optional>
#include <string_view>

/// The service host hands a service each body with, of members that share a name, only the last, while a reader of
/// this system reads the first. So a party that checks a request before it is sent on must check the form in which
/// the receiver gets it, and send on what it checked (`toJson()`), never the text it was given.
namespace bv::msg {

/// Leaves, of members that share a name, only the last, in every object of the value.
BV_COMMUNICATION_EXPORT void keepLastOfRepeatedMembers(JsonValue& value);

/// The request as the service that receives it will read it, or nothing for a text that is no JSON object, which no
/// service takes.
BV_COMMUNICATION_EXPORT std::optional<JsonDocument> readAsReceived(std::string_view message);

/// Whether the object holds two members of one name itself (not in its members' values).
BV_COMMUNICATION_EXPORT bool repeatsAMember(const JsonValue& object);

} // namespace bv::msg
