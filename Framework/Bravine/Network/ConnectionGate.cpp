#include "Bravine/Network/ConnectionGate.h"

#include <sys/socket.h>

#include <algorithm>
#include <cstdlib>
#include <string_view>

namespace bv::host {
namespace {

double timeScale()
{
    const char* const text = std::getenv("BRAVINE_TIME_SCALE");
    if (!text || !*text)
        return 1;
    char* end = nullptr;
    const double factor = std::strtod(text, &end);
    return *end == '\0' && factor > 0 && factor <= 1 ? factor : 1;
}

} // namespace

ConnectionGate::Limits ConnectionGate::defaultLimits()
{
    // Tests shorten the time, but a TLS handshake on a busy machine takes its time too: never below 2 s.
    const auto firstRequest =
        std::chrono::milliseconds(std::max<int64_t>(static_cast<int64_t>(20'000 * timeScale()), 2'000));
    return {256, 1024, firstRequest};
}

ConnectionGate::ConnectionGate(Limits limits) : m_limits(limits), m_watcher([this] { watchDeadlines(); })
{}

ConnectionGate::~ConnectionGate()
{
    {
        const std::lock_guard lock(m_mutex);
        m_ending = true;
    }
    m_changed.notify_all();
    m_watcher.join();
}

std::unique_ptr<ConnectionGate::Ticket> ConnectionGate::admit(boost::asio::ip::tcp::socket& socket,
                                                              const std::string& source)
{
    const std::lock_guard lock(m_mutex);
    const bool hasPlace = makePlace(source);
    size_t& fromSource = m_perSource[source];
    if (!hasPlace) {
        if (fromSource == 0)
            m_perSource.erase(source);
        return nullptr;
    }
    ++fromSource;
    ++m_total;
    const uint64_t id = m_nextID++;
    m_deadlines.emplace(
        id, Deadline{std::chrono::steady_clock::now() + m_limits.firstRequest, socket.native_handle(), source});
    m_changed.notify_all();
    return std::unique_ptr<Ticket>(new Ticket(*this, id, source, socket.native_handle()));
}

bool ConnectionGate::makePlace(const std::string& source)
{
    // A connection that has been shut counts until its thread has ended; only as many again as the places may.
    if (const auto found = m_perSource.find(source); found != m_perSource.end() && found->second >= m_limits.perSource)
        return found->second < 2 * m_limits.perSource &&
               evictLongestWaiting([&](const Deadline& waiting) { return waiting.source == source; });
    if (m_total < m_limits.total)
        return true;
    return m_total < 2 * m_limits.total &&
           (evictLongestWaiting([&](const Deadline& waiting) { return !m_trustedSources.contains(waiting.source); }) ||
            evictLongestWaiting([](const Deadline&) { return true; }));
}

bool ConnectionGate::evictLongestWaiting(const std::function<bool(const Deadline&)>& matches)
{
    // Every wait has the same deadline, so the earliest is the one that has waited longest.
    auto oldest = m_deadlines.end();
    for (auto each = m_deadlines.begin(); each != m_deadlines.end(); ++each)
        if (matches(each->second) && (oldest == m_deadlines.end() || each->second.due < oldest->second.due))
            oldest = each;
    if (oldest == m_deadlines.end())
        return false;
    // Its thread sees the end of its stream and gives its count back; until then the port holds one more.
    ::shutdown(oldest->second.descriptor, SHUT_RDWR);
    m_deadlines.erase(oldest);
    return true;
}

void ConnectionGate::release(Ticket& ticket)
{
    const std::lock_guard lock(m_mutex);
    if (!ticket.m_counted)
        return;
    ticket.m_counted = false;
    --m_total;
    if (const auto found = m_perSource.find(ticket.m_source); found != m_perSource.end() && --found->second == 0)
        m_perSource.erase(found);
}

void ConnectionGate::trust(Ticket& ticket)
{
    {
        const std::lock_guard lock(m_mutex);
        if (m_trustedSources.size() < maxTrustedSources)
            m_trustedSources.insert(ticket.m_source);
        m_deadlines.erase(ticket.m_id);
    }
    release(ticket);
}

void ConnectionGate::disarm(uint64_t id)
{
    const std::lock_guard lock(m_mutex);
    m_deadlines.erase(id);
}

void ConnectionGate::rearm(const Ticket& ticket)
{
    const std::lock_guard lock(m_mutex);
    if (!ticket.m_counted)
        return;
    m_deadlines.insert_or_assign(ticket.m_id, Deadline{std::chrono::steady_clock::now() + m_limits.firstRequest,
                                                       ticket.m_descriptor, ticket.m_source});
    m_changed.notify_all();
}

void ConnectionGate::watchDeadlines()
{
    std::unique_lock lock(m_mutex);
    while (!m_ending) {
        const auto next = std::ranges::min_element(m_deadlines, {}, [](const auto& entry) { return entry.second.due; });
        if (next == m_deadlines.end()) {
            m_changed.wait(lock);
            continue;
        }
        if (next->second.due > std::chrono::steady_clock::now()) {
            m_changed.wait_until(lock, next->second.due);
            continue;
        }
        // The connection's own thread, blocked in a read, sees the end of its stream. The descriptor is still the
        // connection's: a ticket disarms under this lock before its socket is closed.
        ::shutdown(next->second.descriptor, SHUT_RDWR);
        m_deadlines.erase(next);
    }
}

ConnectionGate::Ticket::~Ticket()
{
    m_gate.disarm(m_id);
    m_gate.release(*this);
}

void ConnectionGate::Ticket::trust()
{
    m_gate.trust(*this);
}

void ConnectionGate::Ticket::endDeadline()
{
    m_gate.disarm(m_id);
}

void ConnectionGate::Ticket::awaitRequest()
{
    m_gate.rearm(*this);
}

} // namespace bv::host
