#pragma once

#include <QPainter>

#include <qwt_clipper.h>
#include <qwt_painter.h>

namespace bv {

/// Draws with the painter's pen what lies within the area. Qt would stroke the rest too, however far it reaches.
inline void drawClippedPolyline(QPainter* painter, const QPolygonF& polyline, const QRectF& area)
{
    const double margin = std::ceil(std::max(1.0, painter->pen().widthF()));
    const QPolygonF clipped =
        QwtClipper::clipPolygonF(area.adjusted(-margin, -margin, margin, margin), polyline, false);

    // Qwt is faster because it draws in short pieces, but each of those would start a dash pattern anew.
    if (painter->pen().style() == Qt::SolidLine)
        QwtPainter::drawPolyline(painter, clipped);
    else
        painter->drawPolyline(clipped);
}

} // namespace bv
