/*
 * Signals that focus was gained or lost, each time after QTabWidget has handled the event.
 */
#include "BVWidgets/Containers/TabWidget.h"

#include <QFocusEvent>

namespace bv {

void TabWidget::focusInEvent(QFocusEvent* event)
{
    QTabWidget::focusInEvent(event);
    Q_EMIT widgetGotFocus();
}

void TabWidget::focusOutEvent(QFocusEvent* event)
{
    QTabWidget::focusOutEvent(event);
    Q_EMIT widgetLostFocus();
}

} // namespace bv
