#pragma once

#include "BVCommunication/Export.h"

#include <chrono>
#include <cstdint>
#include <vector>

namespace bv {

/// Tells which actions of one thread took too long. `startAction` and `endAction` pair like brackets.
class BV_COMMUNICATION_EXPORT ActionDispatchProfiler {
public:
    explicit ActionDispatchProfiler(int64_t thresholdMs = 30'000) : m_thresholdMs(thresholdMs) {}

    void startAction();

    /// Excuses the innermost action, if one is open, as when it waits for the user.
    void ignoreCurrent();

    /// Whether the innermost action took longer than the threshold without an excuse.
    bool endAction();

    /// The duration, in milliseconds, of the action that ended last.
    int64_t getLastInterval() const { return m_lastIntervalMs; }

private:
    // Durations are measured on the steady clock: a change of the system time must not make an action look long.
    struct Measurement {
        std::chrono::steady_clock::time_point start;
        bool isIgnored;
    };

    std::vector<Measurement> m_open;
    int64_t m_thresholdMs;
    int64_t m_lastIntervalMs = 0;
};

} // namespace bv
