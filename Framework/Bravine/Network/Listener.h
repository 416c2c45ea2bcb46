#pragma once

#include "Bravine/Network/ConnectionGate.h"

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace bv::host {

using Socket = boost::asio::ip::tcp::socket;

/// A port on all IPv4 interfaces.
class Listener {
public:
    using Ticket = std::shared_ptr<ConnectionGate::Ticket>;
    /// The ticket says when the peer has proven itself or sent its first request; it may be kept by the connection's
    /// streams, and its deadline ends with the handler.
    using ConnectionHandler = std::function<void(Socket&, const std::string& peerAddress, const Ticket& ticket)>;

    /// Throws std::runtime_error, naming the address, when the port cannot be bound.
    explicit Listener(uint16_t port);

    /// Hands every connection that the gate admits to `handler` on a thread of its own; others are closed at once.
    /// `failurePrefix` starts the report of a failed accept.
    [[noreturn]] void serve(const ConnectionHandler& handler, const std::string& failurePrefix);

private:
    void acceptOne(const ConnectionHandler& handler);

    /// Never run, since all calls on its sockets block.
    boost::asio::io_context m_context;
    boost::asio::ip::tcp::acceptor m_acceptor{m_context};
    ConnectionGate m_gate;
};

} // namespace bv::host
