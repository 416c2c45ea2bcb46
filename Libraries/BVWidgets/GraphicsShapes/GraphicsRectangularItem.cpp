/*
 * Stores the new size before reporting the resize. Painting covers the area it is handed and uses
 * one radius for both directions of a corner.
 */
#include "BVWidgets/GraphicsShapes/GraphicsRectangularItem.h"

namespace bv {

void GraphicsRectangularItem::setRectangleSize(const Size2DD& size)
{
    edit().setSize(size);
    reportResize();
}

void GraphicsRectangularItem::paintCustomItem(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*,
                                              const QRectF& area)
{
    QPainterPath path;
    path.addRoundedRect(area, getCornerRadius(), getCornerRadius());
    drawFigure(painter, path);
}

} // namespace bv
