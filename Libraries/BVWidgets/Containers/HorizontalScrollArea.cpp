/*
 * Whenever the content is resized, sets the minimum height to the content's own minimum plus the
 * height of a horizontal scroll bar.
 */
#include "BVWidgets/Containers/HorizontalScrollArea.h"

#include <QEvent>
#include <QObject>
#include <QScrollBar>

namespace bv {

bool HorizontalScrollArea::eventFilter(QObject* object, QEvent* event)
{
    if (object == widget() && event->type() == QEvent::Resize)
        setMinimumHeight(widget()->minimumSizeHint().height() + horizontalScrollBar()->sizeHint().height());
    return ScrollArea::eventFilter(object, event);
}

} // namespace bv
