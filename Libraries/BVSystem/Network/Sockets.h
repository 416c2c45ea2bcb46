#pragma once

#include "BVSystem/Export.h"

#include <cstdint>
#include <string>

namespace bv::net {

/// Whether a server could listen on the TCP port right now, on any IPv4 address. Connections that linger after their
/// server has ended don't count, since our servers reuse addresses.
BV_SYSTEM_EXPORT bool canBindPort(uint16_t port);

/// Whether something accepts a TCP connection at the address (a name or a numeric IPv4 or IPv6 address) and port.
/// The connection is closed at once.
BV_SYSTEM_EXPORT bool acceptsConnections(const std::string& host, uint16_t port);

/// Sends small writes on the TCP socket at once. Otherwise a write that follows one not yet acknowledged waits for the
/// peer's delayed acknowledgement, some 40 ms. Sockets accepted from a listening one take the setting over.
BV_SYSTEM_EXPORT bool sendWithoutDelay(intptr_t socket);

/// The system's text for the most recent failure of canBindPort in this process, or for success before the first.
BV_SYSTEM_EXPORT std::wstring getLastError();

} // namespace bv::net
