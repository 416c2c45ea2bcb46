#include "Bravine/Network/Listener.h"

#include "Bravine/Network/WorkerThread.h"
#include "Bravine/Text/Console.h"

#include <thread>

namespace bv::host {
namespace {

using boost::asio::ip::tcp;

/// Keeps a socket from the programs that a service starts, which would hold its port open.
struct CloseOnExec {
    int name() const { return FIOCLEX; }
    void* data() { return nullptr; }
};

template <typename AnySocket>
void setCloseOnExec(AnySocket& socket)
{
    CloseOnExec command;
    socket.io_control(command);
}

} // namespace

Listener::Listener(uint16_t port)
{
    try {
        m_acceptor.open(tcp::v4());
        setCloseOnExec(m_acceptor);
        m_acceptor.set_option(tcp::acceptor::reuse_address(true));
        m_acceptor.bind({tcp::v4(), port});
        m_acceptor.listen();
    } catch (const boost::system::system_error& error) {
        throw std::runtime_error("Cannot listen on 0.0.0.0:" + std::to_string(port) + ": " + error.code().message());
    }
}

void Listener::serve(const ConnectionHandler& handler, const std::string& failurePrefix)
{
    while (true) {
        try {
            acceptOne(handler);
        } catch (const std::exception& error) {
            printError(failurePrefix + error.what());
            // Out of descriptors or threads, the next attempt would fail at once, and again.
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
    }
}

void Listener::acceptOne(const ConnectionHandler& handler)
{
    tcp::endpoint peer;
    const auto socket = std::make_shared<Socket>(m_context);
    m_acceptor.accept(*socket, peer);
    setCloseOnExec(*socket);
    socket->set_option(tcp::no_delay(true));
    // Idle connections of trusted peers have no time limit, so this alone frees the thread of one that has vanished.
    socket->set_option(Socket::keep_alive(true));

    const std::string source = peer.address().to_string();
    const Ticket ticket = m_gate.admit(*socket, source);
    if (!ticket)
        return;
    const std::string peerAddress = source + ':' + std::to_string(peer.port());
    startWorkerThread([&handler, socket, ticket, peerAddress] {
        // The deadline ends before the socket closes, so that it never shuts a descriptor that is used anew.
        struct EndDeadline {
            const Ticket& ticket;
            ~EndDeadline() { ticket->endDeadline(); }
        } const endDeadline{ticket};
        handler(*socket, peerAddress, ticket);
    });
}

} // namespace bv::host
