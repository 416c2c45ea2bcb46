#pragma once

#include "Bravine/Http/Response.h"
#include "Bravine/Network/Transport.h"

#include <functional>

namespace bv::host {

/// Serves HTTP/1.1 requests, one after the other, until the connection ends. `received` is what has been read from it
/// already. Throws when a request is malformed or abandoned, or the connection breaks.
void serveHttp1(Transport& transport, const RequestHandler& handler, const BodyLimit& bodyLimit,
                std::string_view received = {}, const std::function<void()>& awaitNext = {});

} // namespace bv::host
