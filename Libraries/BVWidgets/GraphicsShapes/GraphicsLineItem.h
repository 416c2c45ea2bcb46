/*
 * Item for a straight line, kept as two points and a pen in its description. The setLine overloads
 * convert their arguments and end in the one that takes Point2DD, which stores the points and
 * reports the resize.
 */
#pragma once

#include "BVGui/GraphicsShapes/GraphicsLineItemCfg.h"
#include "BVWidgets/Graphics/CustomGraphicsItem.h"

namespace bv {

/// Drawn at the coordinates of its ends. Only their distances count as its size.
class BV_WIDGETS_EXPORT GraphicsLineItem : public DescribedGraphicsItem<GraphicsLineItemCfg> {
public:
    const Point2DD& getFrom() const { return description().getFrom(); }
    const Point2DD& getTo() const { return description().getTo(); }
    QLineF getLine() const { return {QtFactory::toQPoint(getFrom()), QtFactory::toQPoint(getTo())}; }
    void setLine(const Point2DD& from, const Point2DD& to);
    void setLine(const QPointF& from, const QPointF& to)
    {
        setLine(QtFactory::toPoint2D(from), QtFactory::toPoint2D(to));
    }
    void setLine(const QLineF& line) { setLine(line.p1(), line.p2()); }
    void setLine(double x1, double y1, double x2, double y2) { setLine(QLineF(x1, y1, x2, y2)); }
    const PenFCfg& getLineStyle() const { return description().getLineStyle(); }
    void setLineStyle(const PenFCfg& pen) { edit().setLineStyle(pen); }

    // Absolute, since a line may run left or up: from (10, 5) to (4, 25) gives 6 by 20. A
    // horizontal line has a height of 0, and room for its pen comes from the outline margins.
    QSizeF getPreferredGraphicsItemSize() const override { return {qAbs(getLine().dx()), qAbs(getLine().dy())}; }
    QMarginsF getOutlineMargins() const override { return marginsOfPen(getLineStyle()); }

protected:
    void paintCustomItem(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget,
                         const QRectF& area) override;
};

} // namespace bv
