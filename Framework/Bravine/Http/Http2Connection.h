#pragma once

#include "Bravine/Http/Response.h"
#include "Bravine/Network/Transport.h"

#include <cstdint>
#include <functional>

namespace bv::host {

/// The first bytes of an HTTP/2 client.
inline constexpr std::string_view Http2Preface = "PRI * HTTP/2.0\r\n\r\nSM\r\n\r\n";

/// The header fields of one request, counted as HTTP/2 counts them (name, value and 32 bytes for each field). A larger
/// head is answered 431 without its handler. Every open stream may hold this much, so it is far below HTTP/1.1's bound.
inline constexpr uint32_t MaxHeaderListBytes = 16 * 1024;

/// Streams open at once on one connection. A client sends one request at a time and waits for its answer; the back
/// end's services, which show its certificate, send many at once. So a connection without the certificate holds at
/// most 4 x 16 KiB of headers.
inline constexpr uint32_t ClientStreams = 4;
inline constexpr uint32_t ServiceStreams = 256;

/// Serves HTTP/2 until the connection ends. `received` is what has been read from it already, from the preface on.
/// At most `concurrentStreams` requests are open at once; the client is told so, and a stream beyond is refused.
/// Every stream is handled on a thread of its own, with a copy of `handler` that may outlive the connection.
/// `awaitNext` is called whenever all requests are answered and the connection waits for the next. Throws when the
/// client breaks the protocol or the connection.
void serveHttp2(Transport& transport, const RequestHandler& handler, const BodyLimit& bodyLimit,
                std::string_view received, uint32_t concurrentStreams, const std::function<void()>& awaitNext = {});

} // namespace bv::host
