/*
 * Turns a middle-button drag on the canvas into one `moveCanvas` step per mouse event, measured
 * from the position of the event before.
 */
#include "BVWidgets/Plots/Cartesian/CartesianPlotPanner.h"

#include "BVWidgets/Plots/Cartesian/CartesianPlot.h"

#include <QMouseEvent>

namespace bv {

CartesianPlotPanner::CartesianPlotPanner(CartesianPlot* plot) : QwtPlotPanner(plot->canvas())
{
    setMouseButton(Qt::MiddleButton);
}

bool CartesianPlotPanner::eventFilter(QObject* object, QEvent* event)
{
    const auto* mouse = dynamic_cast<QMouseEvent*>(event);
    if (!mouse || object != parentWidget())
        return false;

    // The canvas itself moves when the axis labels change their width.
    const QPoint position = mouse->globalPosition().toPoint();
    if (mouse->button() == Qt::MiddleButton && mouse->isBeginEvent()) {
        m_lastPosition = position;
    } else if (m_lastPosition) {
        const QPoint step = position - *m_lastPosition;
        m_lastPosition = position;
        // The release still moves the plot by its last step. The reset then ends the drag.
        if (!mouse->buttons().testFlag(Qt::MiddleButton))
            m_lastPosition.reset();
        moveCanvas(step.x(), step.y());
    }
    // Qwt's own filter is not called, so its panning does not add to this one.
    return false;
}

} // namespace bv
