/*
 * Item for a polygon whose points are kept as a list in the description and converted to a
 * QPolygonF whenever the size or the drawing needs one. Replacing the points and appending one
 * both update the geometry.
 */
#pragma once

#include "BVGui/GraphicsShapes/GraphicsPolygonItemCfg.h"
#include "BVWidgets/GraphicsShapes/GraphicsFilledItem.h"

namespace bv {

/// Drawn at the coordinates of its points. Only their extent counts as its size.
class BV_WIDGETS_EXPORT GraphicsPolygonItem : public GraphicsFilledItem<GraphicsPolygonItemCfg> {
public:
    const std::list<Point2DD>& getPoints() const { return description().getPoints(); }
    void setPoints(const std::list<Point2DD>& points);
    void addPoint(const Point2DD& point);
    void addPoint(const QPointF& point) { addPoint(QtFactory::toPoint2D(point)); }
    bool getFillPolygon() const { return description().getFillPolygon(); }
    void setFillPolygon(bool fill) { edit().setFillPolygon(fill); }

    // Points (2, 3), (8, 3) and (8, 7) give 6 by 4.
    QSizeF getPreferredGraphicsItemSize() const override { return toPolygon().boundingRect().size(); }

protected:
    void paintCustomItem(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget,
                         const QRectF& area) override;

private:
    QPolygonF toPolygon() const;
};

} // namespace bv
