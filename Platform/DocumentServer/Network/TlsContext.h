#pragma once

#include "DocumentServer/Network/Channel.h"
#include "DocumentServer/Runtime/Configuration.h"

#include <memory>

struct ssl_ctx_st;

namespace bv::docserver {

/// The server's certificate, and the authorities whose client certificates it accepts.
class TlsContext {
public:
    /// Throws std::runtime_error when a file cannot be used.
    explicit TlsContext(const TlsSettings& settings);

    /// Runs the handshake on a blocking socket, which stays the caller's. Throws when the client is refused, and
    /// returns null when it just went away.
    std::unique_ptr<Channel> accept(int socket) const;

private:
    std::shared_ptr<ssl_ctx_st> m_context;
};

} // namespace bv::docserver
