#pragma once

#include "Bravine/Http/Response.h"
#include "Bravine/Network/Transport.h"

#include <functional>

namespace bv::host {

/// The first bytes of an HTTP/2 client.
inline constexpr std::string_view Http2Preface = "PRI * HTTP/2.0\r\n\r\nSM\r\n\r\n";

/// Serves HTTP/2 until the connection ends. `received` is what has been read from it already, from the preface on.
/// Every stream is handled on a thread of its own, with a copy of `handler` that may outlive the connection.
/// `awaitNext` is called whenever all requests are answered and the connection waits for the next. Throws when the
/// client breaks the protocol or the connection.
void serveHttp2(Transport& transport, const RequestHandler& handler, const BodyLimit& bodyLimit,
                std::string_view received, const std::function<void()>& awaitNext = {});

} // namespace bv::host
