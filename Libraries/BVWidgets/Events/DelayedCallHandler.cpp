/*
 * Runs a single-shot timer whose end, or an early stop, emits `waitEnded` to release a waiting
 * callDelayed.
 */
#include "BVWidgets/Events/DelayedCallHandler.h"

#include <QEventLoop>

namespace bv {

DelayedCallHandler::DelayedCallHandler(int delay) : m_delay(delay)
{
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, &DelayedCallHandler::slotTimeout);
}

void DelayedCallHandler::callDelayed(bool wait)
{
    if (m_delay <= 0) {
        slotTimeout();
        return;
    }

    m_timer.start(m_delay);
    if (wait) {
        QEventLoop loop;
        connect(this, &DelayedCallHandler::waitEnded, &loop, &QEventLoop::quit);
        // Ends the wait too if the handler is deleted meanwhile; nothing after the loop touches a
        // member.
        connect(this, &QObject::destroyed, &loop, &QEventLoop::quit);
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    }
}

void DelayedCallHandler::stop()
{
    m_timer.stop();
    Q_EMIT waitEnded(QPrivateSignal());
}

void DelayedCallHandler::slotTimeout()
{
    // Stopping first keeps a call that a `timeout` receiver arms anew.
    stop();
    Q_EMIT timeout();
}

} // namespace bv
