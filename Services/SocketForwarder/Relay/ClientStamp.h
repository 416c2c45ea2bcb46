#pragma once

#include "BVCore/Json/JsonDocument.h"

#include <string>

namespace bv::relay {

/// Gives the client's request, a JSON object, the relay's own address as the member that tells services who has sent
/// it, in place. Every member of that name that the client wrote is dropped.
void stampWithClient(JsonDocument& request, const std::string& relayUrl);

} // namespace bv::relay
