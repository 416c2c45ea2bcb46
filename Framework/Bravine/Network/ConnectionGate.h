#pragma once

#include <boost/asio/ip/tcp.hpp>

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <thread>

namespace bv::host {

/// Keeps peers that have not proven themselves from holding a port's threads. Every connection has a deadline for its
/// handshake and first request, and again while it waits for each next request, after which it is shut; and only so
/// many such connections are open at once, from one address and in all. When the places of its address or all places
/// are taken, a new connection shuts the one that has waited longest for a request, first among addresses from which no
/// peer with the back end's certificate has come: the services shake hands and ask at once, so no number of addresses
/// can steer the shutting onto them, and a newcomer gets in. A peer with the certificate is trusted and counts no
/// longer; one without it counts for as long as its connection is open. Any thread may use this.
class ConnectionGate {
public:
    struct Limits {
        size_t perSource;
        size_t total;
        std::chrono::milliseconds firstRequest;
    };
    /// 256 from one address, 1024 in all, and 20 s, shortened by the factor in BRAVINE_TIME_SCALE as tests do, to no
    /// less than 2 s.
    static Limits defaultLimits();

    /// One admitted connection; ending it ends its count and its deadline.
    class Ticket {
    public:
        Ticket(const Ticket&) = delete;
        Ticket& operator=(const Ticket&) = delete;
        ~Ticket();

        /// The peer has shown the back end's certificate.
        void trust();
        /// A request has come whole, or the connection ends: it stays counted, without a deadline.
        void endDeadline();
        /// The connection has answered its requests and waits for the next, which has the same deadline as the first.
        /// Only the connection's own thread calls this, before the connection ends.
        void awaitRequest();

    private:
        friend class ConnectionGate;
        Ticket(ConnectionGate& gate, uint64_t id, std::string source, int descriptor)
            : m_gate(gate), m_id(id), m_source(std::move(source)), m_descriptor(descriptor)
        {}

        ConnectionGate& m_gate;
        uint64_t m_id;
        std::string m_source;
        int m_descriptor;
        bool m_counted = true;
    };

    explicit ConnectionGate(Limits limits = defaultLimits());
    ~ConnectionGate();
    ConnectionGate(const ConnectionGate&) = delete;
    ConnectionGate& operator=(const ConnectionGate&) = delete;

    /// Nothing when the places that the connection needs are taken by connections that are all being answered.
    std::unique_ptr<Ticket> admit(boost::asio::ip::tcp::socket& socket, const std::string& source);

private:
    void release(Ticket& ticket);
    void trust(Ticket& ticket);
    void disarm(uint64_t id);
    void rearm(const Ticket& ticket);
    void watchDeadlines();

    const Limits m_limits;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::map<std::string, size_t> m_perSource;
    size_t m_total = 0;
    uint64_t m_nextID = 0;
    struct Deadline {
        std::chrono::steady_clock::time_point due;
        int descriptor;
        std::string source;
    };

    /// Whether a connection from the source finds a place, once a waiting one has been shut if need be.
    bool makePlace(const std::string& source);
    /// Shuts the connection that has waited longest among those that match; false when none of them waits.
    bool evictLongestWaiting(const std::function<bool(const Deadline&)>& matches);
    std::map<uint64_t, Deadline> m_deadlines;
    /// Where peers with the back end's certificate have come from; only they can add to it, and only so many.
    static constexpr size_t maxTrustedSources = 4096;
    std::set<std::string> m_trustedSources;
    bool m_ending = false;
    std::thread m_watcher;
};

} // namespace bv::host
