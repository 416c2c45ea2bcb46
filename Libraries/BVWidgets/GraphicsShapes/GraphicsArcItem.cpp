/*
 * Draws the arc with a pen that follows the item's state. The angles are cut to whole sixteenths
 * for drawArc.
 */
#include "BVWidgets/GraphicsShapes/GraphicsArcItem.h"

#include <QPainter>

namespace bv {

void GraphicsArcItem::paintCustomItem(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*, const QRectF&)
{
    painter->setPen(createStatePen(getLineStyle()));
    painter->drawArc(QtFactory::toQRect(getArcRect()), static_cast<int>(getStartAngle()),
                     static_cast<int>(getSpanAngle()));
}

} // namespace bv
