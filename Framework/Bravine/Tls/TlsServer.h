#pragma once

#include "Bravine/Http/Response.h"
#include "Bravine/Tls/Peer.h"

namespace bv::host {

class Listener;

using PeerRequestHandler = std::function<Response(Request&, const Peer&)>;
using PeerBodyLimit = std::function<uint64_t(const Request& head, const Peer&)>;

/// Serves HTTP/1.1 and HTTP/2 over TLS on the listener for the life of the process, with the certificates that
/// BRAVINE_CA_CERT, BRAVINE_SERVER_CERT and BRAVINE_SERVER_CERT_KEY name when a connection arrives.
[[noreturn]] void serveMtls(Listener& listener, const PeerRequestHandler& handler, const PeerBodyLimit& bodyLimit);

} // namespace bv::host
