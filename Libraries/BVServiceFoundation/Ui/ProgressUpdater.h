#pragma once

#include "BVServiceFoundation/Export.h"

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>

namespace bv::components {
class UiComponent;
}

/// Shows the client's progress bar for as long as it lives, and moves it now and then. Without a component it does
/// nothing. It belongs to one thread.
class BV_SERVICE_FOUNDATION_EXPORT ProgressUpdater {
public:
    /// A continuous bar has no percentage.
    ProgressUpdater(bv::components::UiComponent* ui, const std::string& message, bool continuous = false);
    ~ProgressUpdater();

    ProgressUpdater(const ProgressUpdater&) = delete;
    ProgressUpdater& operator=(const ProgressUpdater&) = delete;

    uint64_t getTotalNumberOfSteps() const { return m_totalSteps; }
    void setTotalNumberOfSteps(uint64_t total) { m_totalSteps = total; }

    /// Also sets the frequency that gives about that many updates.
    void setTotalNumberOfUpdates(uint32_t updates, uint64_t totalSteps);

    /// Every step that is a multiple of it is sent; none for 0.
    uint64_t getTriggerFrequency() const { return m_frequency; }
    void setTriggerFrequency(uint64_t frequency) { m_frequency = frequency; }

    /// A step is also sent when this long has passed since the last one that was.
    void setTimeTrigger(std::chrono::seconds interval) { m_interval = interval; }

    /// Cheap enough for every step. Never sends step 0 or the last step, nor anything before the total is set.
    void triggerUpdate(int32_t step);

private:
    bv::components::UiComponent* m_ui;
    uint64_t m_totalSteps = 0;
    uint64_t m_frequency = 0;
    std::chrono::seconds m_interval{2};
    int32_t m_lastStep = 0;
    std::optional<std::chrono::steady_clock::time_point> m_lastUpdate;
};
