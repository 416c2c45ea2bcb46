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

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <list>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <thread>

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

double timeScale()
{
    const char* const text = std::getenv("BRAVINE_TIME_SCALE");
    char* end = nullptr;
    const double factor = text && *text ? std::strtod(text, &end) : 1;
    return end && *end == '\0' && factor > 0 && factor <= 1 ? factor : 1;
}

/// A peer gets this long for its TLS handshake, shortened by the factor in BRAVINE_TIME_SCALE as tests do.
std::chrono::milliseconds handshakeLimit()
{
    return std::chrono::milliseconds(static_cast<int64_t>(20'000 * timeScale()));
}

/// A peer that has not logged in gets this long to send each of its messages. The drivers' monitors, which never log
/// in, say hello every 10 s, so the limit stays longer than that even when tests shorten it.
std::chrono::milliseconds messageLimit()
{
    return std::max(std::chrono::milliseconds(15'000), handshakeLimit());
}

/// Connections that have not logged in hold a thread each and prove nothing (every client holds a certificate that the
/// server accepts), so only so many are let in, from one address and in all. Each has a deadline while it shakes hands
/// or waits for a message, and is shut when it passes. When all places are taken, a new connection shuts the one of
/// the address that holds most that has waited longest, so that a few addresses cannot keep everybody out. Any thread
/// may use this.
class Strangers {
public:
    static constexpr size_t PerSource = 64;
    static constexpr size_t Total = 256;

    Strangers() : m_watcher([this] { watchDeadlines(); }) {}

    ~Strangers()
    {
        {
            const std::lock_guard lock(m_mutex);
            m_ending = true;
        }
        m_changed.notify_all();
        m_watcher.join();
    }

    Strangers(const Strangers&) = delete;
    Strangers& operator=(const Strangers&) = delete;

    /// Nothing when the address already holds as many as allowed. The connection waits for its handshake.
    std::optional<uint64_t> admit(const std::string& source, int descriptor)
    {
        const std::lock_guard lock(m_mutex);
        if (countFrom(source) >= PerSource || (m_entries.size() >= Total && !evictFromHeaviestSource()))
            return std::nullopt;
        const uint64_t id = m_nextID++;
        m_entries.emplace(id, Entry{source, descriptor, std::chrono::steady_clock::now() + handshakeLimit()});
        m_changed.notify_all();
        return id;
    }

    /// The connection waits for the client's next message.
    void await(uint64_t id)
    {
        const std::lock_guard lock(m_mutex);
        if (const auto found = m_entries.find(id); found != m_entries.end() && !found->second.isShut) {
            found->second.due = std::chrono::steady_clock::now() + messageLimit();
            m_changed.notify_all();
        }
    }

    /// A message has come whole, and is being answered.
    void answer(uint64_t id)
    {
        const std::lock_guard lock(m_mutex);
        if (const auto found = m_entries.find(id); found != m_entries.end())
            found->second.due.reset();
    }

    /// The connection has logged in or ended. Its descriptor is never shut after this, and may then be closed.
    void leave(uint64_t id)
    {
        const std::lock_guard lock(m_mutex);
        m_entries.erase(id);
    }

private:
    struct Entry {
        std::string source;
        int descriptor;
        /// Only while it waits for a handshake or a message.
        std::optional<std::chrono::steady_clock::time_point> due;
        /// Shut, and counted until its thread has seen the end of its stream.
        bool isShut = false;
    };

    size_t countFrom(const std::string& source) const
    {
        return std::ranges::count_if(m_entries, [&](const auto& entry) { return entry.second.source == source; });
    }

    bool evictFromHeaviestSource()
    {
        std::map<std::string_view, size_t> perSource;
        for (const auto& [id, entry] : m_entries)
            if (entry.due && !entry.isShut)
                ++perSource[entry.source];
        const auto heaviest = std::ranges::max_element(perSource, {}, [](const auto& entry) { return entry.second; });
        if (heaviest == perSource.end())
            return false;
        // The deadlines of those that wait are all as long, so the earliest is the one that has waited longest.
        Entry* oldest = nullptr;
        for (auto& [id, entry] : m_entries)
            if (entry.due && !entry.isShut && entry.source == heaviest->first && (!oldest || *entry.due < *oldest->due))
                oldest = &entry;
        shut(*oldest);
        return true;
    }

    static void shut(Entry& entry)
    {
        // The connection's own thread, blocked in a read, sees the end of its stream. The descriptor is still the
        // connection's: its thread leaves under this lock before the socket is closed.
        ::shutdown(entry.descriptor, SHUT_RDWR);
        entry.isShut = true;
        entry.due.reset();
    }

    void watchDeadlines()
    {
        std::unique_lock lock(m_mutex);
        while (!m_ending) {
            Entry* next = nullptr;
            for (auto& [id, entry] : m_entries)
                if (entry.due && (!next || *entry.due < *next->due))
                    next = &entry;
            if (!next)
                m_changed.wait(lock);
            else if (*next->due > std::chrono::steady_clock::now())
                m_changed.wait_until(lock, *next->due);
            else
                shut(*next);
        }
    }

    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::map<uint64_t, Entry> m_entries;
    uint64_t m_nextID = 0;
    bool m_ending = false;
    std::thread m_watcher;
};

/// Tells the gate when a connection that has not logged in waits, and lets it go once it has logged in.
class StrangerPacing : public Pacing {
public:
    StrangerPacing(Strangers& strangers, uint64_t id, Session& session)
        : m_strangers(strangers), m_id(id), m_session(session)
    {}

    ~StrangerPacing() override { leave(); }

    void awaitMessage() override
    {
        if (!m_isCounted)
            return;
        if (m_session.login.isAdmitted())
            leave();
        else
            m_strangers.await(m_id);
    }

    void answerMessage() override
    {
        if (m_isCounted)
            m_strangers.answer(m_id);
    }

    void leave()
    {
        if (std::exchange(m_isCounted, false))
            m_strangers.leave(m_id);
    }

private:
    Strangers& m_strangers;
    uint64_t m_id;
    Session& m_session;
    bool m_isCounted = true;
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
        if (error)
            return;
        const std::optional<uint64_t> stranger = m_strangers.admit(source, socket.native_handle());
        if (!stranger)
            return;
        const auto client = m_clients.insert(m_clients.end(), Client{std::move(socket), {}});
        try {
            client->thread = std::jthread([this, client, id = *stranger] {
                converse(client->socket, id);
                asio::post(m_events, [this, client] { m_clients.erase(client); });
            });
        } catch (const std::system_error& error) {
            log(concat({"Refused a connection: ", error.what()}));
            m_strangers.leave(*stranger);
            m_clients.erase(client);
        }
    }

    void converse(tcp::socket& socket, uint64_t stranger)
    {
        error_code error;
        const asio::ip::address peer = socket.remote_endpoint(error).address();
        Session session{m_backend, peer.to_string(), peer.is_loopback()};
        StrangerPacing pacing(m_strangers, stranger, session);
        if (error)
            return;
        socket.set_option(tcp::no_delay(true), error);
        socket.set_option(tcp::socket::keep_alive(true), error);

        try {
            std::unique_ptr<Channel> channel;
            if (m_tls)
                channel = m_tls->accept(socket.native_handle());
            else
                channel = std::make_unique<PlainChannel>(socket);
            if (channel)
                serve(*channel, session, pacing);
            if (session.requestsShutdown)
                m_events.stop();
        } catch (const std::exception& failure) {
            log(concat({"Closed a connection from ", peer.to_string(), ". ", failure.what()}));
        }
    }

    const Configuration& m_configuration;
    Backend& m_backend;
    std::optional<TlsContext> m_tls;
    /// Before the clients, whose threads use it until they end.
    Strangers m_strangers;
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
