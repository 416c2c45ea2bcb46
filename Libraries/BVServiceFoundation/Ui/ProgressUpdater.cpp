/*
 * Opens the progress display on construction, closes it on destruction, and in between forwards a
 * step as a percentage when the frequency or the time calls for it.
 */
#include "BVServiceFoundation/Ui/ProgressUpdater.h"

#include "BVServiceFoundation/Ui/UiComponent.h"

#include <algorithm>
#include <cmath>

ProgressUpdater::ProgressUpdater(bv::components::UiComponent* ui, const std::string& message, bool continuous)
    : m_ui(ui)
{
    if (!m_ui)
        return;
    m_ui->setProgressInformation(message, continuous);
    if (!continuous)
        m_ui->setProgress(0);
}

ProgressUpdater::~ProgressUpdater()
{
    if (m_ui)
        m_ui->closeProgressInformation();
}

void ProgressUpdater::setTotalNumberOfUpdates(uint32_t updates, uint64_t totalSteps)
{
    m_totalSteps = totalSteps;
    // 1000 steps and 10 updates give 100. The inner limit avoids a division by zero, and the outer
    // one makes 5 steps with 10 updates give 1, not 0.
    m_frequency = std::max<uint64_t>(totalSteps / std::max(updates, 1u), 1);
}

void ProgressUpdater::triggerUpdate(int32_t step)
{
    const auto count = static_cast<uint64_t>(step);
    const bool isRepeated = std::exchange(m_lastStep, step) == step;
    if (!m_ui || isRepeated || count == 0 || count == m_totalSteps || m_totalSteps == 0)
        return;

    const auto now = std::chrono::steady_clock::now();
    // The first step that gets here is always due. Testing m_frequency first avoids a remainder by
    // zero.
    const bool isDue =
        !m_lastUpdate || now - *m_lastUpdate >= m_interval || (m_frequency != 0 && count % m_frequency == 0);
    if (!isDue)
        return;
    // Step 250 of 1000 is sent as 25.
    m_ui->setProgress(static_cast<int>(std::lround(static_cast<float>(step) / static_cast<float>(m_totalSteps) * 100)));
    m_lastUpdate = now;
}
