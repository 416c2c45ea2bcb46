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

void PendingChange::completeOnReturn(const QKeyEvent& event)
{
    if (event.key() == Qt::Key_Return || event.key() == Qt::Key_Enter)
        complete();
}

} // namespace bv
