/*
 * Swaps the scroll direction set by the base class: the vertical bar shows when needed, the
 * horizontal one stays off. Each resize of the content sets the minimum width to the content's own
 * minimum plus a scroll bar's width.
 */
#include "BVWidgets/Containers/VerticalScrollArea.h"

#include <QEvent>
#include <QObject>
#include <QScrollBar>
#include <Qt>

namespace bv {

VerticalScrollArea::VerticalScrollArea(QWidget* parent) : ScrollArea(parent)
{
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
}

bool VerticalScrollArea::eventFilter(QObject* object, QEvent* event)
{
    if (object == widget() && event->type() == QEvent::Resize)
        setMinimumWidth(widget()->minimumSizeHint().width() + verticalScrollBar()->sizeHint().width());
    return ScrollArea::eventFilter(object, event);
}

} // namespace bv
