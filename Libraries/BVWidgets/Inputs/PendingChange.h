#pragma once

#include "BVWidgets/Export.h"

#include <QTimer>
#include <functional>

class QKeyEvent;

namespace bv {

/// Gathers a burst of changes into one report, made after a pause or when the user has visibly finished.
class BV_WIDGETS_EXPORT PendingChange {
public:
    explicit PendingChange(std::function<void()> report);

    void setDelay(int milliseconds) { m_timer.setInterval(milliseconds); }

    /// Notes a change, and starts the pause afresh.
    void note() { m_timer.start(); }

    /// Reports now, if there is anything to report.
    void complete();

    bool isPending() const { return m_timer.isActive(); }
    /// Forgets what was noted, so that nothing is reported.
    void cancel() { m_timer.stop(); }

    /// Lets the input handle a key, and completes on Return and Enter. `handle` returns whether the value changed.
    void handleKey(const QKeyEvent& event, const std::function<bool()>& handle);

private:
    std::function<void()> m_report;
    QTimer m_timer;
};

} // namespace bv
