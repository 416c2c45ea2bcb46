/*
 * Stores a size and reports its change. Painting draws nothing unless the bounds are not null, the
 * StateStyle flag is set and the item is hovered or selected.
 */
#include "BVWidgets/GraphicsShapes/GraphicsInvisibleItem.h"

#include <QPainter>

namespace bv {

void GraphicsInvisibleItem::setItemSize(const Size2DD& size)
{
    edit().setSize(size);
    reportResize();
}

void GraphicsInvisibleItem::paintCustomItem(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*, const QRectF&)
{
    const QRectF bounds = boundingRect();
    if (bounds.isNull() || !getGraphicsItemFlags().has(GraphicsItemCfg::StateStyle) ||
        !getGraphicsElementState().hasAny(HoverState | SelectedState))
        return;
    QPen pen;
    applyStateColor(pen);
    painter->setPen(pen);
    painter->drawEllipse(bounds);
}

} // namespace bv
