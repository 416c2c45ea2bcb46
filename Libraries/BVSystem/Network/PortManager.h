#pragma once

#include "BVSystem/Export.h"

#include <cstdint>
#include <list>
#include <set>
#include <utility>

namespace bv {

/// Books TCP ports out of ranges, for a service that hands them to the processes it starts. It has no lock.
class BV_SYSTEM_EXPORT PortManager {
public:
    /// The first and the last port, both included.
    using PortRange = std::pair<uint16_t, uint16_t>;

    PortManager() = default;
    PortManager(uint16_t first, uint16_t last) { addPortRange(first, last); }

    void addPortRange(uint16_t first, uint16_t last) { m_ranges.emplace_back(first, last); }
    const std::list<PortRange>& getPortRanges() const { return m_ranges; }
    bool hasPortRanges() const { return !m_ranges.empty(); }

    /// Books the next port after the one booked last, so that a freed port rests until the search comes round to it.
    /// 0 when all are booked. The system is not asked.
    uint16_t determineAndBlockAvailablePort() { return blockNext(false); }

    /// The same, but passes over the ports that some socket holds. Use this for a port that will be listened on: the
    /// ranges can overlap those from which Linux takes the ports of outgoing connections.
    uint16_t determineAndBlockBindablePort() { return blockNext(true); }

    void freePort(uint16_t port) { m_blocked.erase(port); }
    /// Whether this manager has booked the port.
    bool isPortInUse(uint16_t port) const { return m_blocked.contains(port); }
    std::list<uint16_t> getBlockedPorts() const { return {m_blocked.begin(), m_blocked.end()}; }

private:
    uint16_t blockNext(bool mustBind);

    uint16_t m_lastPort = 0;
    std::list<PortRange> m_ranges;
    std::set<uint16_t> m_blocked;
};

} // namespace bv
