/*
 * Draws a diamond at a sample and its text in a filled box beside it, using the colours of the
 * current style.
 */
#include "BVWidgets/Plots/Polar/PolarPlotMarker.h"

#include "BVWidgets/Style/GlobalColorStyle.h"

#include <QPainter>

#include <qwt_symbol.h>

namespace bv {

void PolarPlotMarker::draw(QPainter* painter, const PolarPlotMap& map, const QRectF& canvasRect) const
{
    constexpr int size = 9;
    const ColorStyle& style = GlobalColorStyle::instance().getCurrentStyle();
    const QPointF point = map.transform(position);
    QwtSymbol(QwtSymbol::Diamond, style.getValue(ColorStyleValueEntry::PlotMarkerFill).toBrush(), QPen(Qt::NoPen),
              {size, size})
        .drawSymbol(painter, point);

    QRectF box = painter->boundingRect(canvasRect, Qt::AlignLeft, text);
    // The box is pushed back from the right and bottom edges: with the edge at 200, a width of 50
    // and a point at 180, it starts at 150 and not 189. The outer maximum wins for a text larger
    // than the canvas, so its beginning stays visible.
    box.moveTo(std::max(0.0, std::min(point.x() + size, canvasRect.right() - box.width())),
               std::max(0.0, std::min(point.y() + size, canvasRect.bottom() - box.height())));
    painter->fillRect(box, style.getValue(ColorStyleValueEntry::PlotBackground).toBrush());
    painter->setPen(style.getValue(ColorStyleValueEntry::PlotMarkerText).toColor());
    painter->drawText(box, Qt::AlignLeft, text);
}

} // namespace bv
