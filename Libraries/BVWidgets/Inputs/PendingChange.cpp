#include "BVWidgets/Inputs/PendingChange.h"

#include <QKeyEvent>
#include <Qt>

namespace bv {

PendingChange::PendingChange(std::function<void()> report) : m_report(std::move(report))
{
    m_timer.setSingleShot(true);
    m_timer.setInterval(700);
    m_timer.callOnTimeout(m_report);
}

void PendingChange::complete()
{
    if (!m_timer.isActive())
        return;
    m_timer.stop();
    m_report();
}

void PendingChange::handleKey(const QKeyEvent& event, const std::function<bool()>& handle)
{
    // On Return, Qt's spin boxes announce their value even when it has not changed.
    const bool wasPending = m_timer.isActive();
    if (!handle() && !wasPending)
        m_timer.stop();
    if (event.key() == Qt::Key_Return || event.key() == Qt::Key_Enter)
        complete();
}

} // namespace bv
