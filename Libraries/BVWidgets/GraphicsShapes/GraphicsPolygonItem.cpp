/*
 * Updates the geometry after each change to the points, since their extent is the item's size.
 */
#include "BVWidgets/GraphicsShapes/GraphicsPolygonItem.h"

namespace bv {

void GraphicsPolygonItem::setPoints(const std::list<Point2DD>& points)
{
    edit().setPoints(points);
    updateItemGeometry();
}

void GraphicsPolygonItem::addPoint(const Point2DD& point)
{
    edit().addPoint(point);
    updateItemGeometry();
}

QPolygonF GraphicsPolygonItem::toPolygon() const
{
    QPolygonF polygon;
    for (const Point2DD& point : getPoints())
        polygon.append(QtFactory::toQPoint(point));
    return polygon;
}

void GraphicsPolygonItem::paintCustomItem(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*, const QRectF&)
{
    QPainterPath path;
    path.addPolygon(toPolygon());
    // Joins the last point to the first, so that the outline has no gap there, filled or not.
    path.closeSubpath();
    drawFigure(painter, path, getFillPolygon());
}

} // namespace bv
