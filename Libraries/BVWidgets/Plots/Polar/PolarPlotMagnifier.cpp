/*
 * Turns input on the canvas into calls on the plot: the wheel and keys change the zoom factor,
 * dragging with the middle button pans, and holding the right button shows a marker at the nearest
 * sample. The pan position is set from the press of the middle button to its release, while the
 * marker itself is kept by the plot.
 */
#include "BVWidgets/Plots/Polar/PolarPlotMagnifier.h"

#include "BVCore/Logging/Log.h"
#include "BVWidgets/Plots/PlotBase.h"
#include "BVWidgets/Plots/Polar/PolarPlot.h"
#include "BVWidgets/Plots/Polar/PolarPlotCurve.h"
#include "BVWidgets/Plots/WheelZoom.h"

namespace bv {

PolarPlotMagnifier::PolarPlotMagnifier(PolarPlot* plot) : QwtMagnifier(plot->canvas()), m_plot(plot)
{
    // Qwt's own drag zoom uses the right button by default, which belongs to the marker here.
    setMouseButton(Qt::NoButton);
}

void PolarPlotMagnifier::rescale(double factor)
{
    // A wheel event with other modifiers arrives as 1 and leaves the zoom alone.
    if (factor != 1 && factor != 0)
        m_plot->setZoomFactor(m_plot->zoomFactor() * std::abs(factor));
}

void PolarPlotMagnifier::widgetWheelEvent(QWheelEvent* event)
{
    rescale(getWheelZoomFactor(*this, *event));
}

void PolarPlotMagnifier::widgetKeyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Home)
        m_plot->setZoomFactor(1);
    else
        QwtMagnifier::widgetKeyPressEvent(event);
}

void PolarPlotMagnifier::widgetMousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::RightButton)
        updateMarker(event->position());
    else if (event->button() == Qt::MiddleButton)
        m_panPosition = event->position();
}

void PolarPlotMagnifier::widgetMouseMoveEvent(QMouseEvent* event)
{
    // The exchange yields the previous position and stores the new one, so each move pans by its
    // own step: from (10, 10) to (13, 10) by (3, 0).
    if (m_panPosition)
        m_plot->pan(event->position() - std::exchange(*m_panPosition, event->position()));
    if (m_plot->getMarker())
        updateMarker(event->position());
}

void PolarPlotMagnifier::widgetMouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::RightButton)
        m_plot->setMarker(std::nullopt);
    else if (event->button() == Qt::MiddleButton)
        m_panPosition.reset();
}

void PolarPlotMagnifier::updateMarker(const QPointF& position)
{
    int index = 0;
    // The search runs in plot values, not pixels. If it finds no curve, a marker shown before
    // stays where it is.
    PolarPlotCurve* curve = m_plot->findNearestCurve(m_plot->getMap().invTransform(position), index);
    if (!curve)
        return;
    const PlotDataset* dataset = m_plot->getOwner()->findDataset(curve);
    if (!dataset) {
        BV_LOG_ERROR("[FATAL] Dataset for curve not found.");
        return;
    }

    const QwtPointPolar sample = curve->sample(index);
    const QString text = dataset->getMarkerText(index, m_plot->getOwner()->toSampleInfoText(sample));
    m_plot->setMarker(PolarPlotMarker{sample, text});
}

} // namespace bv
