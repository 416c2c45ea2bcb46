/*
 * Filters what reaches `QwtPlotZoomer`: left-button events pass, while a right press is held back
 * and its release passes only if no move came in between.
 */
#include "BVWidgets/Plots/Cartesian/CartesianPlotZoomer.h"

#include "BVWidgets/Plots/Cartesian/CartesianPlot.h"

#include <QKeyEvent>

namespace bv {

CartesianPlotZoomer::CartesianPlotZoomer(CartesianPlot* plot) : QwtPlotZoomer(plot->canvas(), true)
{}

void CartesianPlotZoomer::widgetKeyPressEvent(QKeyEvent* event)
{
    // The base is not called, so Qwt's zoom keys do nothing here.
    if (event->key() == Qt::Key_Control)
        m_isControlPressed = true;
}

void CartesianPlotZoomer::widgetKeyReleaseEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Control)
        m_isControlPressed = false;
}

void CartesianPlotZoomer::widgetMousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::RightButton)
        m_hasMoved = false;
    else if (event->button() == Qt::LeftButton)
        QwtPlotZoomer::widgetMousePressEvent(event);
}

void CartesianPlotZoomer::widgetMouseMoveEvent(QMouseEvent* event)
{
    // Moves without a button count too, so the flag means something only after a right press has
    // cleared it.
    m_hasMoved = true;
    QwtPlotZoomer::widgetMouseMoveEvent(event);
}

void CartesianPlotZoomer::widgetMouseReleaseEvent(QMouseEvent* event)
{
    // With Qwt's default mouse pattern, this right release returns to the zoom base.
    if (event->button() == Qt::LeftButton || (event->button() == Qt::RightButton && !m_hasMoved))
        QwtPlotZoomer::widgetMouseReleaseEvent(event);
}

void CartesianPlotZoomer::widgetMouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        QwtPlotZoomer::widgetMouseDoubleClickEvent(event);
}

} // namespace bv
