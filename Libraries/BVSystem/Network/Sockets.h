#pragma once

#include "BVSystem/Export.h"
#include "BVSystem/Files/Descriptor.h"

#include <cstdint>
#include <string>
#include <utility>

namespace bv::net {

/// Whether a server could listen on the TCP port right now, on any IPv4 address. Connections that linger after their
/// server has ended don't count, since our servers reuse addresses.
BV_SYSTEM_EXPORT bool canBindPort(uint16_t port);

/// Whether something accepts a TCP connection at the address (a name or a numeric IPv4 or IPv6 address) and port.
/// The connection is closed at once.
BV_SYSTEM_EXPORT bool acceptsConnections(const std::string& host, uint16_t port);

/// A TCP connection to the address (a name or a numeric address) and port, made within the limit of seconds. Throws
/// std::system_error when none can be made.
BV_SYSTEM_EXPORT Descriptor connectTcp(const std::string& host, uint16_t port, int limitSeconds);

/// Waits until one of the descriptors has input, or its peer has closed. Gives, for each in order, whether it has;
/// both false when the wait was interrupted.
BV_SYSTEM_EXPORT std::pair<bool, bool> waitForInput(int first, int second);

/// Sends small writes on the TCP socket at once. Otherwise a write that follows one not yet acknowledged waits for the
/// peer's delayed acknowledgement, some 40 ms. Sockets accepted from a listening one take the setting over.
BV_SYSTEM_EXPORT bool sendWithoutDelay(intptr_t socket);

/// The system's text for the most recent failure of canBindPort in this process, or for success before the first.
BV_SYSTEM_EXPORT std::wstring getLastError();

} // namespace bv::net
