#pragma once

#include <cstdint>
#include <string>

namespace bv::host {

/// The port of a service's "host:port", which is read as a browser reads it behind "https://".
/// Throws std::runtime_error when it is no such URL or names no port; 443, being the default, counts as none.
uint16_t portOfServiceUrl(const std::string& url);

} // namespace bv::host
