/*
 * Stores both ends before reporting a single resize. Painting uses the line's own coordinates and
 * ignores the area it is handed.
 */
#include "BVWidgets/GraphicsShapes/GraphicsLineItem.h"

#include <QPainter>

namespace bv {

void GraphicsLineItem::setLine(const Point2DD& from, const Point2DD& to)
{
    const Point2DD end = to; // May be this line's own start.
    GraphicsLineItemCfg& config = edit();
    config.setFrom(from);
    config.setTo(end);
    reportResize();
}

void GraphicsLineItem::paintCustomItem(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*, const QRectF&)
{
    painter->setPen(createStatePen(getLineStyle()));
    painter->drawLine(getLine());
}

} // namespace bv
