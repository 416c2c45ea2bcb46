/*
 * Declares an item whose size, direction and shape live in its GraphicsTriangleItemCfg, read
 * through description() and changed through edit(). Painting reads them afresh on each call, so
 * the item keeps no outline of its own.
 */
#pragma once

#include "BVGui/GraphicsShapes/GraphicsTriangleItemCfg.h"
#include "BVWidgets/GraphicsShapes/GraphicsFilledItem.h"

namespace bv {

/// A triangle, a kite or an ice cone that points to one side.
class BV_WIDGETS_EXPORT GraphicsTriangleItem : public GraphicsFilledItem<GraphicsTriangleItemCfg> {
public:
    using TriangleDirection = GraphicsTriangleItemCfg::TriangleDirection;
    using TriangleShape = GraphicsTriangleItemCfg::TriangleShape;

    const Size2DD& getTriangleSize() const { return description().getSize(); }
    // Unlike the setters for direction and shape, this also reports a resize, because
    // getPreferredGraphicsItemSize is derived from the stored size.
    void setTriangleSize(const Size2DD& size);
    // Converts and forwards, so the resize is reported on this way too.
    void setTriangleSize(const QSizeF& size) { setTriangleSize(QtFactory::toSize2D(size)); }
    TriangleDirection getTrianlgeDirection() const { return description().getTriangleDirection(); }
    void setTriangleDirection(TriangleDirection direction) { edit().setTriangleDirection(direction); }
    TriangleShape getTriangleShape() const { return description().getTriangleShape(); }
    void setTriangleShape(TriangleShape shape) { edit().setTriangleShape(shape); }

    QSizeF getPreferredGraphicsItemSize() const override { return QtFactory::toQSize(getTriangleSize()); }

protected:
    void paintCustomItem(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget,
                         const QRectF& area) override;
};

} // namespace bv
