/*
 * Searches the ranges in two passes, above the last booked port and then from 1 up to it, and
 * books the first free port.
 */
#include "BVSystem/Network/PortManager.h"

#include "BVSystem/Network/Sockets.h"

#include <algorithm>

namespace bv {

uint16_t PortManager::blockNext(bool mustBind)
{
    // With range 5000 to 5002 and 5001 booked last, this tries 5002, then 5000 and 5001.
    for (const auto& [lowest, highest] : {std::pair(m_lastPort + 1, UINT16_MAX), {1, m_lastPort}}) {
        for (const auto& [first, last] : m_ranges) {
            // An int can step past 65535; a uint16_t would wrap to 0 and might never end the loop.
            for (int number = std::max<int>(first, lowest); number <= std::min<int>(last, highest); ++number) {
                const auto port = static_cast<uint16_t>(number);
                if (isPortInUse(port) || (mustBind && !net::canBindPort(port)))
                    continue;
                m_blocked.insert(port);
                m_lastPort = port;
                return port;
            }
        }
    }
    return 0;
}

} // namespace bv
