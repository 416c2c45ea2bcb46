/*
 * Draws a curve in two passes, line and symbols, and finds the sample nearest to a point. Qwt
 * calls drawSeries, whose drawCurve call leads to drawLines for the line style, while symbols are
 * drawn last and lie on top. Both passes use a point mapper to reduce the samples before painting.
 * The search relies on ascending x values and otherwise falls back to Qwt's own.
 */
#include "BVWidgets/Plots/Cartesian/CartesianPlotCurve.h"

#include "BVWidgets/Plots/Data/ClippedPolyline.h"
#include "BVWidgets/Plots/Data/PlotPointMapper.h"
#include "BVWidgets/Plots/Data/PlotSeriesData.h"

#include <qwt_plot.h>
#include <qwt_symbol.h>

namespace bv {

int CartesianPlotCurve::verifyRange(int size, int& from, int& to)
{
    if (size < 1)
        return 0;
    // For a size of 10, the indices 12 and 3 become 9 and 3, are swapped to 3 and 9, and include 7
    // samples.
    from = std::clamp(from, 0, size - 1);
    to = std::clamp(to, 0, size - 1);
    if (from > to)
        std::swap(from, to);
    return to - from + 1;
}

QRectF CartesianPlotCurve::intersectedClipRect(const QRectF& rect, QPainter* painter)
{
    return painter->hasClipping() ? rect & painter->clipBoundingRect() : rect;
}

CartesianPlotCurve::CartesianPlotCurve(const QString& title) : QwtPlotCurve(title)
{
    // Above the grid, which CartesianPlot puts at 1.
    setZ(3);
    setRenderHint(RenderAntialiased);
}

const PlotDatasetData* CartesianPlotCurve::getValues() const
{
    const auto* accessor = dynamic_cast<const CartesianPlotDatasetData*>(data());
    return accessor ? accessor->getData() : nullptr;
}

int CartesianPlotCurve::findNearestSample(const QPoint& position, double* distance) const
{
    const PlotDatasetData* values = getValues();
    if (!plot() || !values || !values->isXAscending())
        return closestPoint(position, distance);

    const QwtScaleMap xMap = plot()->canvasMap(xAxis());
    const QwtScaleMap yMap = plot()->canvasMap(yAxis());
    const std::vector<double>& x = values->getXValues();
    const int size = static_cast<int>(dataSize());
    // The first sample whose x is not below the cursor's. The left search begins one before it and
    // the right search at it, so no sample is visited twice.
    const int start = std::lower_bound(x.begin(), x.begin() + size, xMap.invTransform(position.x())) - x.begin();

    // Outwards from the cursor, until the horizontal distance alone rules the rest out.
    int nearest = -1;
    double nearestSquare = std::numeric_limits<double>::max();
    for (const int step : {-1, 1}) {
        for (int i = step < 0 ? start - 1 : start; i >= 0 && i < size; i += step) {
            const double dx = xMap.transform(x[i]) - position.x();
            // With x ascending, the horizontal distance only grows in this direction, so no later
            // sample can be nearer.
            if (dx * dx > nearestSquare)
                break;
            const double dy = yMap.transform(values->getYValues()[i]) - position.y();
            if (dx * dx + dy * dy < nearestSquare) {
                nearestSquare = dx * dx + dy * dy;
                nearest = i;
            }
        }
    }
    // Without samples this is a huge number, and the result of -1 is what tells the caller.
    if (distance)
        *distance = std::sqrt(nearestSquare);
    return nearest;
}

void CartesianPlotCurve::drawSeries(QPainter* painter, const QwtScaleMap& xMap, const QwtScaleMap& yMap,
                                    const QRectF& canvasRect, int from, int to) const
{
    const int size = static_cast<int>(dataSize());
    // A negative end stands for the last sample, as in Qwt. It has to be replaced before
    // verifyRange, which would clamp it to 0.
    if (to < 0)
        to = size - 1;
    if (!painter || verifyRange(size, from, to) <= 0)
        return;

    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    if (pen().style() != Qt::NoPen) {
        painter->setPen(pen());
        drawCurve(painter, style(), xMap, yMap, canvasRect, from, to);
    }
    if (symbol() && symbol()->style() != QwtSymbol::NoSymbol)
        drawSymbols(painter, *symbol(), xMap, yMap, canvasRect, from, to);
    painter->restore();
}

void CartesianPlotCurve::drawLines(QPainter* painter, const QwtScaleMap& xMap, const QwtScaleMap& yMap,
                                   const QRectF& canvasRect, int from, int to) const
{
    PlotPointMapper mapper;
    mapper.setFlags({PlotPointMapper::RoundPoints, PlotPointMapper::WeedOutIntermediatePoints});
    PlotPointMapper::IntervalInfo everySample;
    // The point interval is not used here: it thins out the symbols, never the line.
    drawClippedPolyline(painter, mapper.toPolygonF(xMap, yMap, data(), from, to, everySample), canvasRect);
}

void CartesianPlotCurve::drawSymbols(QPainter* painter, const QwtSymbol& symbol, const QwtScaleMap& xMap,
                                     const QwtScaleMap& yMap, const QRectF& canvasRect, int from, int to) const
{
    const QRectF area = intersectedClipRect(canvasRect, painter);
    PlotPointMapper mapper;
    mapper.setFlag(PlotPointMapper::WeedOutPoints, testPaintAttribute(FilterPoints));
    mapper.setBoundingRect(area);

    const double size = symbol.size().width();
    // A symbol centred just outside the area can still reach into it, so the test is widened by
    // the symbol's width, for example by 7 pixels on each side.
    const QRectF reach = area.adjusted(-size, -size, size, size);

    constexpr int chunkSize = 500;
    PlotPointMapper::IntervalInfo stride{m_pointInterval, 0};
    // Bounds the points held at once. Samples 0 to 1199 are drawn as 0 to 499, 500 to 999 and 1000
    // to 1199.
    for (int first = from; first <= to; first += chunkSize) {
        QPolygonF points = mapper.toPointsF(xMap, yMap, data(), first, std::min(to, first + chunkSize - 1), stride);
        points.removeIf([&reach](const QPointF& point) { return !reach.contains(point); });
        symbol.drawSymbols(painter, points);
    }
}

} // namespace bv
