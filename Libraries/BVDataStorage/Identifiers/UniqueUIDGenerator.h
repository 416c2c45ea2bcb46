#pragma once

#include "BVDataStorage/Export.h"

#include <cstdint>
#include <mutex>

namespace bv {

/// Hands out 64-bit UIDs without asking a server. From the highest bit down, a UID holds the seconds since
/// 2020-01-01 UTC, the session, the service, and a counter within the second.
///
/// A generator never uses the second in which it was made, because its predecessor may have: create it early and keep
/// it, or its first UID waits for the next second.
class BV_DATA_STORAGE_EXPORT UniqueUIDGenerator {
public:
    static constexpr int c_timeBits = 36;
    static constexpr int c_sessionIDBits = 6;
    static constexpr int c_serviceIDBits = 8;
    static constexpr int c_counterBits = 14;
    static constexpr uint32_t c_maxSessionID = (1 << c_sessionIDBits) - 1;
    static constexpr uint32_t c_maxServiceID = (1 << c_serviceIDBits) - 1;
    static constexpr uint32_t c_maxCounter = (1 << c_counterBits) - 1;

    /// Only the low 6 and 8 bits count. Generators that work at the same time need different pairs.
    UniqueUIDGenerator(uint32_t sessionID, uint32_t serviceID);

    // A copy would hand out the same UIDs.
    UniqueUIDGenerator(const UniqueUIDGenerator&) = delete;
    UniqueUIDGenerator& operator=(const UniqueUIDGenerator&) = delete;

    /// Can be called from any thread. Waits for the next second when the counter is used up.
    uint64_t getUID();

private:
    static int64_t getTimeSince2020();
    static std::mutex& getGenerationLock();

    uint32_t m_origin;
    uint32_t m_counter = c_maxCounter;
    int64_t m_lastTime;
};

} // namespace bv
