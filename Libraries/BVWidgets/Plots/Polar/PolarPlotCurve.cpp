/*
 * Keeps a curve's samples as canvas positions and paints them as a line and symbols. The positions
 * are cached and shared by drawing and by the plot's search for the nearest sample. Attaching
 * registers the curve in the plot's list, which does not own it.
 */
#include "BVWidgets/Plots/Polar/PolarPlotCurve.h"

#include "BVWidgets/Plots/Data/ClippedPolyline.h"
#include "BVWidgets/Plots/Polar/PolarPlot.h"

namespace bv {
namespace {

/// Appends a point, unless it has no position or repeats the last one to within half a pixel.
void appendIfApart(QPolygonF& points, const QPointF& point)
{
    // With the last kept point at x = 0, one at 0.3 is dropped and one at 0.6 kept.
    if (std::isfinite(point.x()) && std::isfinite(point.y()) &&
        (points.isEmpty() || (point - points.constLast()).manhattanLength() >= 0.5))
        points.append(point);
}

} // namespace

void PolarPlotCurve::attach(PolarPlot* plot)
{
    // Leaving the old plot first prevents a second entry when the same plot is attached again.
    if (m_plot)
        std::erase(m_plot->m_curves, this);
    m_plot = plot;
    if (m_plot)
        m_plot->m_curves.push_back(this);
}

void PolarPlotCurve::setData(PolarPlotDatasetData* data)
{
    // Resetting to the same pointer would delete the data in use. The positions go either way, as
    // the values may have changed.
    if (data != m_data.get())
        m_data.reset(data);
    m_positions.clear();
}

const QPolygonF& PolarPlotCurve::getPositions(const PolarPlotMap& map) const
{
    const uint64_t revision = getValues() ? getValues()->getRevision() : 0;
    // A changed map, as after zooming, or a changed revision outdates the whole cache.
    if (m_positions.isEmpty() || m_positionsRevision != revision || m_positionsMap != map) {
        m_positions.resize(dataSize());
        for (qsizetype i = 0; i < m_positions.size(); ++i)
            m_positions[i] = map.transform(sample(i));
        m_positionsMap = map;
        m_positionsRevision = revision;
    }
    return m_positions;
}

void PolarPlotCurve::draw(QPainter* painter, const PolarPlotMap& map, const QRectF& canvasRect) const
{
    if (!m_isVisible)
        return;
    if (m_pen.style() != Qt::NoPen)
        drawLines(painter, getPositions(map), canvasRect);
    if (m_symbol && m_symbol->style() != QwtSymbol::NoSymbol)
        drawSymbols(painter, getPositions(map), canvasRect);
}

void PolarPlotCurve::drawLines(QPainter* painter, const QPolygonF& positions, const QRectF& canvasRect) const
{
    QPolygonF polyline;
    for (const QPointF& position : positions)
        appendIfApart(polyline, position);
    painter->setPen(m_pen);
    drawClippedPolyline(painter, polyline, canvasRect);
}

void PolarPlotCurve::drawSymbols(QPainter* painter, const QPolygonF& positions, const QRectF& canvasRect) const
{
    QPolygonF points;
    // The minimum of 1 keeps the loop advancing; an interval of 10 takes samples 0, 10, 20.
    for (qsizetype i = 0; i < positions.size(); i += std::max(m_pointInterval, 1)) {
        if (canvasRect.contains(positions[i]))
            appendIfApart(points, positions[i]);
    }
    m_symbol->drawSymbols(painter, points);
}

} // namespace bv
