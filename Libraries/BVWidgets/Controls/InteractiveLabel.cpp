/*
 * Turns raw mouse events into click signals. A press inside arms m_pressed, and the release that
 * follows consumes it.
 */
#include "BVWidgets/Controls/InteractiveLabel.h"

#include <QMouseEvent>
#include <utility>

namespace bv {

void InteractiveLabel::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && isHit(*event))
        m_pressed = true;
}

void InteractiveLabel::mouseReleaseEvent(QMouseEvent* event)
{
    // The flag is cleared before the hit test, so a release outside cancels the click instead of
    // leaving it armed.
    if (event->button() == Qt::LeftButton && std::exchange(m_pressed, false) && isHit(*event))
        Q_EMIT mouseClicked(event->modifiers());
}

void InteractiveLabel::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        Q_EMIT mouseDoubleClicked(event->modifiers());
}

bool InteractiveLabel::isHit(const QMouseEvent& event) const
{
    return isEnabled() && rect().contains(event.position().toPoint());
}

} // namespace bv
