#include "DocumentServer/Network/Server.h"

#include "DocumentServer/Network/TlsContext.h"
#include "DocumentServer/Network/WireProtocol.h"
#include "DocumentServer/Runtime/Log.h"

#include <utility>

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/ip/v6_only.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/read.hpp>
#include <boost/asio/signal_set.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/write.hpp>

#include <list>
#include <set>

namespace bv::docserver {

namespace {

namespace asio = boost::asio;
using asio::ip::tcp;
using boost::system::error_code;

class PlainChannel : public Channel {
public:
    explicit PlainChannel(tcp::socket& socket) : m_socket(socket) {}

    bool read(char* buffer, size_t size) override
    {
        error_code error;
        return asio::read(m_socket, asio::buffer(buffer, size), error) == size;
    }

    bool write(std::string_view bytes) override
    {
        error_code error;
        return asio::write(m_socket, asio::buffer(bytes.data(), bytes.size()), error) == bytes.size();
    }

private:
    tcp::socket& m_socket;
};

/// Only the thread that runs the event loop touches the lists of listeners and clients.
class Server {
public:
    Server(const Configuration& configuration, Backend& backend) : m_configuration(configuration), m_backend(backend)
    {
        if (configuration.tls.required)
            m_tls.emplace(configuration.tls);
        for (const tcp::endpoint& endpoint : resolveAddresses())
            listen(endpoint);
    }

    ~Server()
    {
        m_listeners.clear();
        error_code ignored;
        for (Client& client : m_clients)
            client.socket.shutdown(tcp::socket::shutdown_both, ignored);
    }

    void run()
    {
        m_signals.async_wait([this](const error_code&, int) { m_events.stop(); });
        for (tcp::acceptor& listener : m_listeners)
            acceptNext(listener);
        log("Waiting for connections on port " + std::to_string(m_configuration.port));
        m_events.run();
    }

private:
    struct Client {
        tcp::socket socket;
        std::jthread thread;
    };

    /// A name such as "localhost" stands for its IPv4 addresses; IPv6 addresses are given as such.
    std::set<tcp::endpoint> resolveAddresses()
    {
        std::set<tcp::endpoint> endpoints;
        for (const std::string& name : m_configuration.bindAddresses) {
            error_code error;
            const tcp protocol = name.find(':') == std::string::npos ? tcp::v4() : tcp::v6();
            for (const auto& result :
                 tcp::resolver(m_events).resolve(protocol, name, "0", tcp::resolver::passive, error))
                endpoints.emplace(result.endpoint().address(), m_configuration.port);
            if (error)
                throw std::runtime_error("Cannot resolve the address " + name + ": " + error.message());
        }
        return endpoints;
    }

    void listen(const tcp::endpoint& endpoint)
    try {
        tcp::acceptor& listener = m_listeners.emplace_back(m_events, endpoint.protocol());
        listener.set_option(tcp::acceptor::reuse_address(true));
        if (endpoint.address().is_v6())
            listener.set_option(asio::ip::v6_only(true));
        listener.bind(endpoint);
        listener.listen();
    } catch (const boost::system::system_error& error) {
        throw std::runtime_error("Cannot listen on " + endpoint.address().to_string() + ", port " +
                                 std::to_string(endpoint.port()) + ": " + error.code().message());
    }

    void acceptNext(tcp::acceptor& listener)
    {
        listener.async_accept([this, &listener](const error_code& error, tcp::socket socket) {
            if (!error) {
                admit(std::move(socket));
                acceptNext(listener);
                return;
            }
            // Usually the process is out of descriptors, and trying again at once would fail again.
            log("Cannot accept a connection: " + error.message());
            const auto pause = std::make_shared<asio::steady_timer>(m_events, std::chrono::seconds(1));
            pause->async_wait([this, &listener, pause](const error_code&) { acceptNext(listener); });
        });
    }

    void admit(tcp::socket socket)
    {
        if (m_clients.size() >= m_configuration.maxConnections) {
            log("Refused a connection, because too many are open");
            return;
        }
        const auto client = m_clients.insert(m_clients.end(), Client{std::move(socket), {}});
        try {
            client->thread = std::jthread([this, client] {
                converse(client->socket);
                asio::post(m_events, [this, client] { m_clients.erase(client); });
            });
        } catch (const std::system_error& error) {
            log(concat({"Refused a connection: ", error.what()}));
            m_clients.erase(client);
        }
    }

    void converse(tcp::socket& socket)
    {
        error_code error;
        const asio::ip::address peer = socket.remote_endpoint(error).address();
        if (error)
            return;
        socket.set_option(tcp::no_delay(true), error);
        socket.set_option(tcp::socket::keep_alive(true), error);

        try {
            Session session{m_backend, peer.to_string(), peer.is_loopback()};
            if (const auto channel =
                    m_tls ? m_tls->accept(socket.native_handle()) : std::make_unique<PlainChannel>(socket))
                serve(*channel, session);
            if (session.requestsShutdown)
                m_events.stop();
        } catch (const std::exception& failure) {
            log(concat({"Closed a connection from ", peer.to_string(), ". ", failure.what()}));
        }
    }

    const Configuration& m_configuration;
    Backend& m_backend;
    std::optional<TlsContext> m_tls;
    asio::io_context m_events;
    asio::signal_set m_signals{m_events, SIGINT, SIGTERM};
    std::list<tcp::acceptor> m_listeners;
    std::list<Client> m_clients;
};

} // namespace

void runServer(const Configuration& configuration, Backend& backend)
{
    Server(configuration, backend).run();
}

} // namespace bv::docserver
