#include "BVWidgets/Base/ToolTipHandler.h"

#include "BVWidgets/Base/Positioning.h"

#include <QToolTip>
#include <QWidget>

namespace bv {

ToolTipHandler::ToolTipHandler()
{
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, &ToolTipHandler::slotShowDelayedToolTip);
}

ToolTipHandler& ToolTipHandler::instance()
{
    static ToolTipHandler handler;
    return handler;
}

void ToolTipHandler::showToolTip(const QPoint& globalPos, const QString& text, int delayMs)
{
    hideToolTip();
    ToolTipHandler& handler = instance();
    handler.m_position = globalPos;
    handler.m_text = text;
    if (delayMs > 0)
        handler.m_timer.start(delayMs);
    else
        handler.slotShowDelayedToolTip();
}

void ToolTipHandler::showToolTip(const QWidget* widget, const QString& text, Alignment alignment, int delayMs)
{
    const QPoint point = Positioning::calculateChildRect(widget->rect(), QSize(0, 0), alignment).topLeft();
    showToolTip(widget->mapToGlobal(point), text, delayMs);
}

void ToolTipHandler::hideToolTip()
{
    instance().m_timer.stop();
    QToolTip::hideText();
}

void ToolTipHandler::slotShowDelayedToolTip()
{
    QToolTip::showText(m_position, m_text);
}

} // namespace bv
