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
#include <unordered_map>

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

    bool hasPeerLeft() const override { return hasHungUp(m_socket.native_handle()); }

private:
    tcp::socket& m_socket;
};

using Clock = std::chrono::steady_clock;

/// A connection has this long from its connect to shake hands and log in, shortened by the factor in BRAVINE_TIME_SCALE
/// as tests do. The services' drivers log in at once.
Clock::duration loginLimit()
{
    return std::max<Clock::duration>(std::chrono::seconds(1),
                                     std::chrono::milliseconds(static_cast<int64_t>(5'000 * readTimeScale())));
}

/// A driver's monitor, which never logs in, says hello every 10 s, and no sooner than half a second after the last
/// time when its driver asks for news. It is closed when it keeps silent for longer, or talks faster, than this.
constexpr Clock::duration monitorSilenceLimit = std::chrono::seconds(15);
constexpr Clock::duration monitorMinimumGap = std::chrono::milliseconds(250);

/// An address counts as proven while a connection from it is logged in, and this long after.
constexpr Clock::duration provenAddressTime = std::chrono::minutes(10);

/// A connection from a proven address, which is bounded as a known user's, has this many times as long to log in: on a
/// busy machine a handshake and a login can take longer than the deadline, and the services' own address must not be
/// the one that loses its logins then.
constexpr int provenLoginFactor = 4;

bool isHello(std::string_view command)
{
    return command == "hello" || command == "isMaster" || command == "ismaster";
}

/// Connections that have not proven who they are hold a thread each, and every client holds a certificate that the
/// server accepts. So a connection must log in within a deadline from its connect, whatever it sends meanwhile, longer
/// for one from a proven address. Only a
/// driver's monitor stays on without: one that has sent nothing but hello, at a monitor's pace; monitors are counted
/// apart. A connection that logs in, or presents the server's own certificate (the services'), is proven and no longer
/// counted, and its address counts as proven.
///
/// Places are bounded per address and in all, and a newcomer always gets one: when they are taken, the connection that
/// has waited longest for its login gives way, one from an address that is not proven first. Waiting to log in is
/// short for every honest driver, so neither one address nor many can steer the evictions onto the services or a
/// user who is logging in. A monitor takes the place of one from an address that is not proven only when its own
/// address is proven; otherwise it is closed. Any thread may use this.
class Strangers {
public:
    static constexpr size_t PerSource = 64;
    static constexpr size_t Total = 256;
    static constexpr size_t MonitorsPerSource = 64;
    static constexpr size_t MonitorsTotal = 512;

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

    /// The connection waits for its handshake. Nothing only while the connections that have been shut to make place
    /// are as many again as the places, and have not yet ended.
    std::optional<uint64_t> admit(const std::string& source, int descriptor)
    {
        const std::lock_guard lock(m_mutex);
        const Clock::time_point now = Clock::now();
        const auto fromSource = [&](const Entry& entry) { return entry.source == source; };
        const auto isHeld = [](const Entry& entry) { return !entry.isMonitor; };
        if (count([&](const Entry& entry) { return isWaiting(entry) && fromSource(entry); }) >= PerSource) {
            if (count([&](const Entry& entry) { return isHeld(entry) && fromSource(entry); }) >= 2 * PerSource)
                return std::nullopt;
            shut(*longestWaiting(fromSource));
        } else if (count(isWaiting) >= Total) {
            if (count(isHeld) >= 2 * Total)
                return std::nullopt;
            Entry* const unproven = longestWaiting([&](const Entry& entry) { return !isProven(entry.source, now); });
            shut(unproven ? *unproven : *longestWaiting([](const Entry&) { return true; }));
        }
        const uint64_t id = m_nextID++;
        m_entries.emplace(id, Entry{source, descriptor, now, now + loginLimit()});
        m_changed.notify_all();
        return id;
    }

    /// The connection waits for the client's next message.
    void await(uint64_t id)
    {
        const std::lock_guard lock(m_mutex);
        const auto found = m_entries.find(id);
        if (found == m_entries.end() || found->second.isShut)
            return;
        Entry& entry = found->second;
        const Clock::time_point now = Clock::now();
        if (!entry.isMonitor && now >= entry.loginDue)
            settle(entry, now);
        else if (entry.isMonitor && entry.hellos != entry.messages)
            shut(entry);
        if (!entry.isShut)
            entry.due = entry.isMonitor ? now + monitorSilenceLimit : entry.loginDue;
        m_changed.notify_all();
    }

    /// A message has come whole, and is being answered.
    void answer(uint64_t id)
    {
        const std::lock_guard lock(m_mutex);
        const auto found = m_entries.find(id);
        if (found == m_entries.end() || found->second.isShut)
            return;
        Entry& entry = found->second;
        const Clock::time_point now = Clock::now();
        entry.due.reset();
        ++entry.messages;
        if (entry.isMonitor && now - entry.lastMessage < monitorMinimumGap)
            shut(entry);
        entry.lastMessage = now;
    }

    void hear(uint64_t id, std::string_view command)
    {
        const std::lock_guard lock(m_mutex);
        if (const auto found = m_entries.find(id); found != m_entries.end() && isHello(command))
            ++found->second.hellos;
    }

    /// The connection has logged in or presented the services' certificate. Its descriptor is never shut after this.
    void prove(uint64_t id)
    {
        const std::lock_guard lock(m_mutex);
        const auto found = m_entries.find(id);
        if (found == m_entries.end())
            return;
        const Clock::time_point now = Clock::now();
        if (m_sources.size() >= maxRememberedSources)
            std::erase_if(m_sources, [&](const auto& each) { return !isProven(each.second, now); });
        Source& source = m_sources[found->second.source];
        ++source.provenConnections;
        source.provenAt = now;
        m_proven.emplace(id, found->second.source);
        m_entries.erase(found);
    }

    /// The connection has ended. Its descriptor is never shut after this, and may then be closed.
    void leave(uint64_t id)
    {
        const std::lock_guard lock(m_mutex);
        m_entries.erase(id);
        if (const auto proven = m_proven.find(id); proven != m_proven.end()) {
            Source& source = m_sources[proven->second];
            --source.provenConnections;
            source.provenAt = Clock::now();
            m_proven.erase(proven);
        }
    }

private:
    struct Entry {
        std::string source;
        int descriptor;
        Clock::time_point connected;
        Clock::time_point loginDue;
        /// Only while it waits for a handshake or a message.
        std::optional<Clock::time_point> due = loginDue;
        Clock::time_point lastMessage{};
        size_t messages = 0;
        size_t hellos = 0;
        /// It has passed its login deadline as a driver's monitor.
        bool isMonitor = false;
        /// Shut, and counted until its thread has seen the end of its stream.
        bool isShut = false;
    };

    struct Source {
        size_t provenConnections = 0;
        Clock::time_point provenAt;
    };

    /// Enough for every address that logs in within a while; those that have lapsed make way.
    static constexpr size_t maxRememberedSources = 100'000;

    static bool isWaiting(const Entry& entry) { return !entry.isMonitor && !entry.isShut; }
    static bool isMonitoring(const Entry& entry) { return entry.isMonitor && !entry.isShut; }

    static bool isProven(const Source& source, Clock::time_point now)
    {
        return source.provenConnections > 0 || now - source.provenAt < provenAddressTime;
    }

    bool isProven(const std::string& address, Clock::time_point now) const
    {
        const auto found = m_sources.find(address);
        return found != m_sources.end() && isProven(found->second, now);
    }

    size_t count(const auto& matches) const
    {
        return static_cast<size_t>(
            std::ranges::count_if(m_entries, [&](const auto& each) { return matches(each.second); }));
    }

    /// The connection that has waited longest to log in among those that match.
    Entry* longestWaiting(const auto& matches)
    {
        Entry* found = nullptr;
        for (auto& [id, entry] : m_entries)
            if (isWaiting(entry) && matches(entry) && (!found || entry.connected < found->connected))
                found = &entry;
        return found;
    }

    /// At its login deadline, a connection that has only said hello goes on as a monitor if there is a place for it.
    void settle(Entry& entry, Clock::time_point now)
    {
        if (const Clock::time_point provenDue = entry.connected + provenLoginFactor * loginLimit();
            entry.loginDue < provenDue && isProven(entry.source, now)) {
            entry.loginDue = provenDue;
            entry.due = provenDue;
            return;
        }
        if (entry.messages == 0 || entry.hellos != entry.messages || !takeMonitorPlace(entry.source, now)) {
            shut(entry);
            return;
        }
        entry.isMonitor = true;
        entry.due = now + monitorSilenceLimit;
    }

    bool takeMonitorPlace(const std::string& source, Clock::time_point now)
    {
        if (count([&](const Entry& entry) { return isMonitoring(entry) && entry.source == source; }) >=
            MonitorsPerSource)
            return false;
        if (count(isMonitoring) < MonitorsTotal)
            return true;
        if (!isProven(source, now))
            return false;
        // Monitors stay on for long, so the one that has been there longest gives way.
        Entry* oldest = nullptr;
        for (auto& [id, entry] : m_entries)
            if (isMonitoring(entry) && !isProven(entry.source, now) && (!oldest || entry.connected < oldest->connected))
                oldest = &entry;
        if (!oldest)
            return false;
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
            const Clock::time_point now = Clock::now();
            if (!next)
                m_changed.wait(lock);
            else if (*next->due > now)
                m_changed.wait_until(lock, *next->due);
            else if (!next->isMonitor)
                settle(*next, now);
            else
                shut(*next);
        }
    }

    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::map<uint64_t, Entry> m_entries;
    /// The proven connections, by their addresses, and what is known of each address.
    std::map<uint64_t, std::string> m_proven;
    std::unordered_map<std::string, Source> m_sources;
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

    ~StrangerPacing() override { m_strangers.leave(m_id); }

    void awaitMessage() override
    {
        if (!m_isCounted)
            return;
        if (m_session.login.isAdmitted())
            prove();
        else
            m_strangers.await(m_id);
    }

    void answerMessage() override
    {
        if (m_isCounted)
            m_strangers.answer(m_id);
    }

    void hearCommand(std::string_view name) override
    {
        if (m_isCounted)
            m_strangers.hear(m_id, name);
    }

    void prove()
    {
        if (std::exchange(m_isCounted, false))
            m_strangers.prove(m_id);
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
            if (channel && channel->presentsServerCertificate()) {
                session.presentsServiceCertificate = true;
                pacing.prove();
            }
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
