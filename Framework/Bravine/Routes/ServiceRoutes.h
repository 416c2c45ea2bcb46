#pragma once

#include "Bravine/Http/Response.h"
#include "Bravine/Tls/Peer.h"

namespace bv::host {

class ServiceLibrary;

/// Answers a request to the service's port.
///
///     any   /                     the library's name
///     POST  /execute              performAction            needs a client certificate
///     POST  /execute-one-way-tls  performActionOneWayTLS
///     POST  /queue                queueAction              needs a client certificate
///     GET   /open?uri=...         a page that launches the desktop client
///     POST  /shutdown             ends the process         needs a client certificate
Response routeRequest(const ServiceLibrary& library, Request& request, const Peer& peer);

/// How large the body of a request may be: what services send each other is large, what anybody may send is small,
/// and a route that the peer may not use takes only a little.
uint64_t findBodyLimit(const Request& head, const Peer& peer);

} // namespace bv::host
