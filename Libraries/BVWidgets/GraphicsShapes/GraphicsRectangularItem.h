/*
 * A rectangle item with an outline, a background and corners that may be rounded. The stored size
 * is what it asks for, while drawing follows the area handed to paintCustomItem.
 */
#pragma once

#include "BVGui/GraphicsShapes/GraphicsRectangularItemCfg.h"
#include "BVWidgets/GraphicsShapes/GraphicsFilledItem.h"

namespace bv {

class BV_WIDGETS_EXPORT GraphicsRectangularItem : public GraphicsFilledItem<GraphicsRectangularItemCfg> {
public:
    const Size2DD& getRectangleSize() const { return description().getSize(); }
    void setRectangleSize(const Size2DD& size);
    void setRectangleSize(const QSizeF& size) { setRectangleSize(QtFactory::toSize2D(size)); }
    // A length, not a percentage of the sides. At 0 the corners are square.
    int getCornerRadius() const { return description().getCornerRadius(); }
    void setCornerRadius(int radius) { edit().setCornerRadius(radius); }

    QSizeF getPreferredGraphicsItemSize() const override { return QtFactory::toQSize(getRectangleSize()); }

protected:
    void paintCustomItem(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget,
                         const QRectF& area) override;
};

} // namespace bv
