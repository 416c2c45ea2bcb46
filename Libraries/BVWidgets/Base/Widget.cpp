#include "BVWidgets/Base/Widget.h"

#include <algorithm>

namespace bv {

void Widget::lockWidget(const LockTypes& lockFlags, int count)
{
    for (const LockType type : getAllLockTypes()) {
        if (lockFlags.has(type))
            lockWidgetFlag(type, count);
    }
    evaluateEnabledState();
}

void Widget::unlockWidget(const LockTypes& lockFlags, int count)
{
    lockWidget(lockFlags, -count);
}

void Widget::setWidgetEnabled(bool enabled, int count)
{
    m_disabledCounter += enabled ? -count : count;
    evaluateEnabledState();
}

void Widget::resetWidgetDisabledCounter()
{
    m_disabledCounter = 0;
    evaluateEnabledState();
}

void Widget::resetWidgetLockCounter()
{
    m_lockCounters.clear();
    evaluateEnabledState();
}

void Widget::lockWidgetFlag(LockType lockType, int count)
{
    m_lockCounters[lockType] += count;
    evaluateEnabledState();
}

void Widget::evaluateEnabledState()
{
    const bool disabled = m_disabledCounter > 0;
    const bool locked = std::ranges::any_of(m_lockCounters, [](const auto& counter) { return counter.second > 0; });
    if (disabled == m_reportedDisabled && locked == m_reportedLocked)
        return;
    m_reportedDisabled = disabled;
    m_reportedLocked = locked;
    widgetEnabledStateChanged(disabled, locked);
}

} // namespace bv
