/*
 * Turns left, middle and right presses into signals and returns false, so the watched object still
 * gets them. The second press of a double click has its own event type and is not reported.
 */
#include "BVWidgets/Events/EventNotifierMousePressed.h"

#include <QMouseEvent>

namespace bv {

bool EventNotifierMousePressed::eventFilter(QObject* /*watched*/, QEvent* event)
{
    if (event->type() != QEvent::MouseButtonPress)
        return false;

    const Qt::MouseButton button = static_cast<QMouseEvent*>(event)->button();
    if (button == Qt::LeftButton)
        Q_EMIT leftMouseButtonPressed();
    else if (button == Qt::MiddleButton)
        Q_EMIT middleMouseButtonPressed();
    else if (button == Qt::RightButton)
        Q_EMIT rightMouseButtonPressed();
    return false;
}

} // namespace bv
