#pragma once

#include <optional>
#include <string>

namespace bv::host {

/// A client's certificate that chains to a trusted authority.
struct ClientCertificate {
    /// Whether all of it, the public key included, could be decoded.
    bool isReadable;
};

/// The dotted IPv4 address, a colon and the port.
using PeerAddress = std::string;

/// What the handshake has established about the other end of a connection.
struct Peer {
    PeerAddress address;
    std::optional<ClientCertificate> certificate;
};

} // namespace bv::host
