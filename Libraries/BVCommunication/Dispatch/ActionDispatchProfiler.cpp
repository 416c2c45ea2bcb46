#include "BVCommunication/Dispatch/ActionDispatchProfiler.h"

#include "BVSystem/Time/DateTime.h"

namespace bv {

void ActionDispatchProfiler::startAction()
{
    m_open.push_back({DateTime::msSinceEpoch(), false});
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
    m_lastIntervalMs = DateTime::msSinceEpoch() - ended.startMs;
    return !ended.isIgnored && m_lastIntervalMs > m_thresholdMs;
}

} // namespace bv
