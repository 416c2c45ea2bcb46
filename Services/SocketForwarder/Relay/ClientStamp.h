#pragma once

#include <string>

namespace bv::relay {

/// The client's request with the relay's own address as the member that tells services who has sent it. Every member
/// of that name that the client wrote is dropped. A text that is no JSON object goes on unchanged; no service takes it.
std::string stampWithClient(const std::string& message, const std::string& relayUrl);

} // namespace bv::relay
