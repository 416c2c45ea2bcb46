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

#include <sys/socket.h>
#include <sys/time.h>

#include <chrono>
#include <cstdlib>
#include <list>
#include <map>
#include <mutex>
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

/// A peer gets this long for its TLS handshake, shortened by the factor in BRAVINE_TIME_SCALE as tests do.
std::chrono::milliseconds handshakeLimit()
{
    const char* const text = std::getenv("BRAVINE_TIME_SCALE");
    char* end = nullptr;
    const double factor = text && *text ? std::strtod(text, &end) : 1;
    return std::chrono::milliseconds(
        static_cast<int64_t>(20'000 * (end && *end == '\0' && factor > 0 && factor <= 1 ? factor : 1)));
}

void setReadLimit(tcp::socket& socket, std::chrono::milliseconds limit)
{
    const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(limit);
    timeval time{seconds.count(), static_cast<suseconds_t>((limit - seconds).count() * 1000)};
    ::setsockopt(socket.native_handle(), SOL_SOCKET, SO_RCVTIMEO, &time, sizeof time);
}

/// Connections that have not finished their handshake hold a thread each, so only so many are let in, from one address
/// and in all; the drivers' pools of connections that have shaken hands count no longer.
class Handshakes {
public:
    static constexpr size_t PerSource = 64;
    static constexpr size_t Total = 256;

    bool begin(const std::string& source)
    {
        const std::lock_guard lock(m_mutex);
        if (m_total >= Total || m_perSource[source] >= PerSource)
            return false;
        ++m_perSource[source];
        ++m_total;
        return true;
    }

    void end(const std::string& source)
    {
        const std::lock_guard lock(m_mutex);
        --m_total;
        if (--m_perSource[source] == 0)
            m_perSource.erase(source);
    }

private:
    std::mutex m_mutex;
    std::map<std::string, size_t> m_perSource;
    size_t m_total = 0;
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
        error_code error;
        const std::string source = socket.remote_endpoint(error).address().to_string();
        if (error || (m_tls && !m_handshakes.begin(source)))
            return;
        const auto client = m_clients.insert(m_clients.end(), Client{std::move(socket), {}});
        try {
            client->thread = std::jthread([this, client, source] {
                converse(client->socket, source);
                asio::post(m_events, [this, client] { m_clients.erase(client); });
            });
        } catch (const std::system_error& error) {
            log(concat({"Refused a connection: ", error.what()}));
            if (m_tls)
                m_handshakes.end(source);
            m_clients.erase(client);
        }
    }

    void converse(tcp::socket& socket, const std::string& source)
    {
        error_code error;
        const asio::ip::address peer = socket.remote_endpoint(error).address();
        if (error) {
            if (m_tls)
                m_handshakes.end(source);
            return;
        }
        socket.set_option(tcp::no_delay(true), error);
        socket.set_option(tcp::socket::keep_alive(true), error);

        try {
            Session session{m_backend, peer.to_string(), peer.is_loopback()};
            std::unique_ptr<Channel> channel;
            if (m_tls) {
                // OpenSSL reads the socket itself, so a read limit ends a handshake that does not come.
                setReadLimit(socket, handshakeLimit());
                try {
                    channel = m_tls->accept(socket.native_handle());
                } catch (...) {
                    m_handshakes.end(source);
                    throw;
                }
                m_handshakes.end(source);
                setReadLimit(socket, std::chrono::milliseconds(0));
            } else {
                channel = std::make_unique<PlainChannel>(socket);
            }
            if (channel)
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
    Handshakes m_handshakes;
};

} // namespace

void runServer(const Configuration& configuration, Backend& backend)
{
    Server(configuration, backend).run();
}

} // namespace bv::docserver
