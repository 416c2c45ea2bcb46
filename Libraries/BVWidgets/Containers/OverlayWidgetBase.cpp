#include "BVWidgets/Containers/OverlayWidgetBase.h"

#include "BVWidgets/Base/Positioning.h"

#include <QEvent>
#include <QMetaObject>
#include <QObject>
#include <Qt>

namespace bv {

OverlayWidgetBase::OverlayWidgetBase(QWidget* overlaidWidget, Alignment alignment, const QMargins& margins)
    : QFrame(overlaidWidget), m_margins(margins), m_alignment(alignment)
{
    setAutoFillBackground(true);
    setAttribute(Qt::WA_NoMousePropagation);
    for (QWidget* widget = overlaidWidget; widget; widget = widget->parentWidget())
        widget->installEventFilter(this);

    // A subclass first has to give the overlay its name and its size limits.
    QMetaObject::invokeMethod(this, &OverlayWidgetBase::updateOverlayGeometry, Qt::QueuedConnection);
}

void OverlayWidgetBase::setOverlayHidden(bool hidden)
{
    m_overlayHidden = hidden;
    updateOverlayGeometry();
}

void OverlayWidgetBase::setOverlayMargins(const QMargins& margins)
{
    m_margins = margins;
    updateOverlayGeometry();
}

bool OverlayWidgetBase::event(QEvent* event)
{
    const bool handled = QFrame::event(event);
    if (event->type() != QEvent::KeyPress)
        return handled;

    // What the overlay's own inputs leave over, Return above all, is not meant for the widget below.
    event->accept();
    return true;
}

bool OverlayWidgetBase::eventFilter(QObject* object, QEvent* event)
{
    if (object == parent()) {
        if (event->type() == QEvent::Resize || event->type() == QEvent::Show)
            updateOverlayGeometry();
        else if (event->type() == QEvent::Hide)
            hide();
    }
    return QFrame::eventFilter(object, event);
}

void OverlayWidgetBase::updateOverlayGeometry()
{
    const QRect area = parentWidget()->rect();
    if (area.width() < minimumWidth() || area.height() < minimumHeight()) {
        hide();
        return;
    }
    const QSize size = area.size().boundedTo(maximumSize()).grownBy(m_margins);
    setGeometry(Positioning::calculateChildRect(area, size, m_alignment) - m_margins);
    if (!m_overlayHidden && parentWidget()->isVisible()) {
        show();
        raise();
    } else if (m_overlayHidden && !isVisible()) {
        hide(); // Or it would appear together with its parent.
    }
}

} // namespace bv
