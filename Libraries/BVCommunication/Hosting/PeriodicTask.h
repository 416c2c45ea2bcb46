#pragma once

#include "BVCommunication/Export.h"

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>

namespace bv {

/// The period of a health check or watchdog, times the factor in BRAVINE_TIME_SCALE, with which tests shorten them
/// all. Not for the time limits of requests, which a busy machine must still meet.
BV_COMMUNICATION_EXPORT std::chrono::milliseconds scaledPeriod(std::chrono::milliseconds period);

/// A thread that repeats a pass, with pauses that can be cut short.
///
///     m_healthCheck.emplace("Application::healthCheck", [this] { healthCheck(); return scaledPeriod(60s); });
class BV_COMMUNICATION_EXPORT PeriodicTask {
public:
    using Pause = std::chrono::milliseconds;

    /// A pause that only `wake` ends.
    static constexpr Pause UntilWoken = Pause::max();

    /// Each pass returns the pause before the next. What it throws is logged under the name, and tried again in a
    /// second.
    PeriodicTask(std::string name, std::function<Pause()> pass, Pause firstPause = {});

    /// Stops, and waits for a running pass, unless it is that pass which destroys the task.
    ~PeriodicTask();

    PeriodicTask(const PeriodicTask&) = delete;
    PeriodicTask& operator=(const PeriodicTask&) = delete;

    /// Ends the current pause or, during a pass, the next one.
    void wake();

    /// No further pass starts. Does not wait for a running one.
    void stop();

private:
    struct State;

    std::shared_ptr<State> m_state;
    std::thread m_thread;
};

} // namespace bv
