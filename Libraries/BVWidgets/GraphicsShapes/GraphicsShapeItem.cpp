#include "BVWidgets/GraphicsShapes/GraphicsShapeItem.h"

namespace bv {

QSizeF GraphicsShapeItem::getPreferredGraphicsItemSize() const
{
    return QtFactory::toQPainterPath(getOutlinePath()).boundingRect().size();
}

void GraphicsShapeItem::paintCustomItem(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*, const QRectF&)
{
    // Each entry is a subpath of its own, and a straight one has no inside. Those that continue one another are joined.
    const QPainterPath entries = QtFactory::toQPainterPath(getOutlinePath());
    QPainterPath path;
    for (int index = 0; index < entries.elementCount(); ++index) {
        const QPainterPath::Element element = entries.elementAt(index);
        if (element.isLineTo())
            path.lineTo(element);
        else if (element.isCurveTo())
            path.cubicTo(element, entries.elementAt(index + 1), entries.elementAt(index + 2));
        else if (element.isMoveTo() && QPointF(element) != path.currentPosition())
            path.moveTo(element);
    }
    drawFigure(painter, path, getFillShape());
}

} // namespace bv
