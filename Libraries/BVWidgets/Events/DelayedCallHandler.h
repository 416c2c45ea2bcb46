#pragma once

#include "BVWidgets/Export.h"

#include <QObject>
#include <QTimer>

namespace bv {

/// Emits `timeout` once after a delay in milliseconds, unless it is stopped or armed again before.
class BV_WIDGETS_EXPORT DelayedCallHandler : public QObject {
    Q_OBJECT

public:
    explicit DelayedCallHandler(int delay = 0);

    /// Without a positive delay the call is made at once. With `wait`, events other than user input are processed
    /// until it has been made or stopped.
    void callDelayed(bool wait = false);
    void stop();

    int getDelay() const { return m_delay; }
    void setDelay(int delay) { m_delay = delay; }

Q_SIGNALS:
    void timeout();
    void waitEnded(QPrivateSignal);

private Q_SLOTS:
    void slotTimeout();

private:
    QTimer m_timer;
    int m_delay;
};

} // namespace bv
