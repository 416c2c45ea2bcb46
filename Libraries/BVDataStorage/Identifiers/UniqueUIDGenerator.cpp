/*
 * Builds UIDs from the clock, the session and service pair and a counter. The constructor notes
 * the current second with the counter full, which makes the first getUID wait for a later one. One
 * mutex serves the generators of the process and is released while a thread sleeps.
 */
#include "BVDataStorage/Identifiers/UniqueUIDGenerator.h"

#include <chrono>
#include <thread>

namespace bv {

namespace {

constexpr std::chrono::sys_days c_epoch = std::chrono::year(2020) / 1 / 1;

} // namespace

// Session 2 and service 3 give 2 << 8 | 3 = 515.
UniqueUIDGenerator::UniqueUIDGenerator(uint32_t sessionID, uint32_t serviceID)
    : m_origin((sessionID & c_maxSessionID) << c_serviceIDBits | (serviceID & c_maxServiceID)),
      m_lastTime(getTimeSince2020())
{}

uint64_t UniqueUIDGenerator::getUID()
{
    std::unique_lock lock(getGenerationLock());
    int64_t now = getTimeSince2020();
    while (now <= m_lastTime && m_counter == c_maxCounter) {
        // One second at a time, so that a clock which was set back and is then corrected ends the wait.
        lock.unlock();
        std::this_thread::sleep_until(c_epoch + std::chrono::seconds(now + 1));
        lock.lock();
        now = getTimeSince2020();
    }

    if (now > m_lastTime) {
        m_lastTime = now;
        m_counter = 0;
    } else {
        // Also reached when the clock was set back: m_lastTime stays, so the UIDs of a generator
        // still rise.
        ++m_counter;
    }
    return static_cast<uint64_t>(m_lastTime) << (64 - c_timeBits) | m_origin << c_counterBits | m_counter;
}

int64_t UniqueUIDGenerator::getTimeSince2020()
{
    return std::chrono::floor<std::chrono::seconds>(std::chrono::system_clock::now() - c_epoch).count();
}

std::mutex& UniqueUIDGenerator::getGenerationLock()
{
    static std::mutex mutex;
    return mutex;
}

} // namespace bv
