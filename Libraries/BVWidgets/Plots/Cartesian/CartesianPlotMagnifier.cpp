/*
 * Zooms both axes around the cursor with the wheel, and marks the nearest sample while the right
 * button is down. A press looks up the curve and its dataset, places a cross and a label, and
 * shows them; moves repeat this while the cross is visible, and the release hides both. The wheel
 * handler stores the anchor that rescale needs, so it must do so first.
 */
#include "BVWidgets/Plots/Cartesian/CartesianPlotMagnifier.h"

#include "BVCore/Logging/Log.h"
#include "BVWidgets/Plots/Cartesian/CartesianPlot.h"
#include "BVWidgets/Plots/PlotBase.h"
#include "BVWidgets/Plots/WheelZoom.h"
#include "BVWidgets/Style/GlobalColorStyle.h"

#include <qwt_plot_curve.h>
#include <qwt_symbol.h>

namespace bv {

CartesianPlotMagnifier::CartesianPlotMagnifier(CartesianPlot* plot) : QwtPlotMagnifier(plot->canvas()), m_plot(plot)
{
    // By default Qwt's magnifier zooms by dragging with the right button, which serves the markers
    // here.
    setMouseButton(Qt::NoButton);

    m_crossMarker.setLineStyle(QwtPlotMarker::Cross);
    m_crossMarker.setSymbol(new QwtSymbol(QwtSymbol::Diamond, Qt::yellow, QPen(Qt::green), {7, 7}));
    m_textMarker.setLabelAlignment(Qt::AlignRight | Qt::AlignBottom);
    // The markers can be members because CartesianPlot switched off automatic deletion of its
    // items.
    for (QwtPlotMarker* marker : {&m_crossMarker, &m_textMarker}) {
        marker->hide();
        marker->attach(plot);
    }
    slotColorStyleChanged();
    connect(&GlobalColorStyle::instance(), &GlobalColorStyle::currentStyleChanged, this,
            &CartesianPlotMagnifier::slotColorStyleChanged);
}

void CartesianPlotMagnifier::rescale(double factor)
{
    factor = std::abs(factor);
    // A factor of 1 changes nothing, and 0 would shrink the axis to a single point.
    if (factor == 1 || factor == 0)
        return;

    // Scaling in pixels serves linear and logarithmic axes alike.
    for (const QwtPlot::Axis axis : {QwtPlot::xBottom, QwtPlot::yLeft}) {
        if (!isAxisEnabled(axis))
            continue;
        const QwtScaleMap map = m_plot->canvasMap(axis);
        const double anchor = axis == QwtPlot::xBottom ? m_anchor.x() : m_anchor.y();
        // On a canvas from 0 to 400 with the cursor at 100, a factor of 0.5 picks the pixels 50 to
        // 250 as the new ends. The range halves, and the value under the cursor stays in place.
        m_plot->setAxisScale(axis, map.invTransform(anchor + (map.p1() - anchor) * factor),
                             map.invTransform(anchor + (map.p2() - anchor) * factor));
    }
    m_plot->replot();
}

void CartesianPlotMagnifier::widgetWheelEvent(QWheelEvent* event)
{
    m_anchor = event->position();
    rescale(getWheelZoomFactor(*this, *event));
}

void CartesianPlotMagnifier::widgetKeyPressEvent(QKeyEvent* event)
{
    // The base class is not called, so its zoom keys have no effect.
    if (event->key() == Qt::Key_Space)
        m_plot->getOwner()->resetView();
}

void CartesianPlotMagnifier::widgetMousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::RightButton)
        updateMarkers(event->pos());
}

void CartesianPlotMagnifier::widgetMouseMoveEvent(QMouseEvent* event)
{
    if (m_crossMarker.isVisible())
        updateMarkers(event->pos());
}

void CartesianPlotMagnifier::widgetMouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::RightButton)
        setMarkersVisible(false);
}

void CartesianPlotMagnifier::slotColorStyleChanged()
{
    const ColorStyle& style = GlobalColorStyle::instance().getCurrentStyle();
    // In Qt, a width of 0 means a line of one pixel at any scale.
    m_crossMarker.setLinePen({style.getValue(ColorStyleValueEntry::PlotMarkerLine).toBrush(), 0, Qt::DashDotDotLine});

    // Changing the present label keeps its text when the style changes.
    QwtText label = m_textMarker.label();
    label.setRenderFlags(Qt::AlignLeft);
    label.setColor({255, 50, 50});
    label.setBackgroundBrush(style.getValue(ColorStyleValueEntry::PlotBackground).toBrush());
    m_textMarker.setLabel(label);
    m_plot->replot();
}

void CartesianPlotMagnifier::updateMarkers(const QPoint& position)
{
    int index = 0;
    QwtPlotCurve* curve = m_plot->findNearestCurve(position, index);
    // Without a curve the markers stay as they are, shown or hidden.
    if (!curve)
        return;
    const PlotDataset* dataset = m_plot->getOwner()->findDataset(curve);
    if (!dataset) {
        BV_LOG_ERROR("[FATAL] Dataset for curve not found.");
        return;
    }

    const QPointF sample = curve->sample(index);
    m_crossMarker.setValue(sample);

    QwtText label = m_textMarker.label();
    label.setText(dataset->getMarkerText(index, m_plot->getOwner()->toSampleInfoText(sample)), QwtText::PlainText);
    // The text must be set by now, as its size decides the place.
    placeLabel(label, sample);
    setMarkersVisible(true);
}

void CartesianPlotMagnifier::placeLabel(const QwtText& label, const QPointF& sample)
{
    const QwtScaleMap xMap = m_plot->canvasMap(QwtPlot::xBottom);
    const QwtScaleMap yMap = m_plot->canvasMap(QwtPlot::yLeft);
    // How far right and down the label's corner may go. A canvas 400 wide, a text of 90 and a
    // spacing of 5 leave 300, so a sample at 350 gets its label at 300.
    const QSizeF room = QSizeF(canvas()->size()) - label.textSize(canvas()->font()) -
                        2 * QSizeF(m_textMarker.spacing(), m_textMarker.spacing());

    const QPointF wanted = QwtScaleMap::transform(xMap, yMap, sample);
    // The lower bound is applied last: a text larger than the canvas makes the room negative, and
    // the label then starts at 0.
    const QPointF inside(std::max(0.0, std::min(wanted.x(), room.width())),
                         std::max(0.0, std::min(wanted.y(), room.height())));
    // Markers are positioned in axis values, so the pixel position is converted back.
    m_textMarker.setValue(QwtScaleMap::invTransform(xMap, yMap, inside));
    m_textMarker.setLabel(label);
}

void CartesianPlotMagnifier::setMarkersVisible(bool visible)
{
    m_crossMarker.setVisible(visible);
    m_textMarker.setVisible(visible);
    m_plot->replot();
}

} // namespace bv
