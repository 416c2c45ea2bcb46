#include "BVCommunication/Dispatch/ActionDispatchProfiler.h"

namespace bv {

void ActionDispatchProfiler::startAction()
{
    m_open.push_back({std::chrono::steady_clock::now(), false});
}

void ActionDispatchProfiler::ignoreCurrent()
{
    if (!m_open.empty())
        m_open.back().isIgnored = true;
}

bool ActionDispatchProfiler::endAction()
{
    if (m_open.empty())
        return false;

    const Measurement ended = m_open.back();
    m_open.pop_back();
    m_lastIntervalMs =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - ended.start).count();
    return !ended.isIgnored && m_lastIntervalMs > m_thresholdMs;
}

} // namespace bv
