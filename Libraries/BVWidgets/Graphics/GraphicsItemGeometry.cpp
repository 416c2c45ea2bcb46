/*
 * Works out how large an item is, where its content goes and whether it is painted. The content
 * size is first held to the size policy, the requested size and the limits; margins and then the
 * outline are added around it for the bounding rectangle. The paint area takes the margins off
 * again and applies the same limits, so drawing and bounds follow one rule.
 */
#include "BVWidgets/Graphics/GraphicsItem.h"

#include "BVCore/Logging/Log.h"
#include "BVWidgets/Base/Positioning.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace bv {

QSizeF GraphicsItem::applyGraphicsItemMargins(const QSizeF& size) const
{
    return size.grownBy(QtFactory::toQMargins(getGraphicsItemMargins()));
}

QSizeF GraphicsItem::removeGraphicsItemMargins(const QSizeF& size) const
{
    return size.shrunkBy(QtFactory::toQMargins(getGraphicsItemMargins()));
}

void GraphicsItem::setGraphicsItemRequestedSize(const QSizeF& size)
{
    // Qt must hear of the change while the old bounding rectangle still holds; the connections
    // follow once the new size is in place.
    prepareGraphicsItemGeometryChange();
    m_requestedSize = size;
    updateAttachedConnections();
}

void GraphicsItem::handleSetItemGeometry(const QRectF& rect)
{
    if (m_parent && m_parent->getForwardSizeChanges())
        setGraphicsItemRequestedSize(rect.size());
}

QSizeF GraphicsItem::limitContentSize(const QSizeF& contentSize) const
{
    const QSizeF minimum = getGraphicsItemMinimumSize();
    const QSizeF size = getGraphicsItemSizePolicy() == SizePolicy::Dynamic ? minimum : contentSize.expandedTo(minimum);
    // The maximum is applied last and wins. With content 40 x 20, a request of 100 x 50, margins
    // of 5 on all sides and a maximum of 60 x 60, the request leaves 90 x 40 and the result is 60
    // x 40. An invalid request is negative and changes nothing.
    return size.expandedTo(removeGraphicsItemMargins(m_requestedSize)).boundedTo(getGraphicsItemMaximumSize());
}

QRectF GraphicsItem::handleGetGraphicsItemBoundingRect(const QRectF& content) const
{
    const QSizeF size = applyGraphicsItemMargins(limitContentSize(content.size()));
    return QRectF(content.topLeft(), size).marginsAdded(getOutlineMargins());
}

QSizeF GraphicsItem::handleGetGraphicsItemSizeHint(Qt::SizeHint which, const QSizeF& preferred) const
{
    if (which == Qt::MinimumSize)
        return applyGraphicsItemMargins(getGraphicsItemMinimumSize());
    if (which == Qt::MaximumSize)
        return getGraphicsItemMaximumSize();
    if (which > Qt::NSizeHints)
        BV_LOG_WARNING("Unknown Qt SizeHint");
    // The requested size is left out, so what a layout once imposed does not come back to it as
    // the item's own wish.
    return applyGraphicsItemMargins(
        preferred.expandedTo(getGraphicsItemMinimumSize()).boundedTo(getGraphicsItemMaximumSize()));
}

QRectF GraphicsItem::calculatePaintArea(const QSizeF& contentSize) const
{
    const QRectF room =
        getQGraphicsItem()->boundingRect().marginsRemoved(QtFactory::toQMargins(getGraphicsItemMargins()));
    return Positioning::calculateChildRect(room, limitContentSize(contentSize), getGraphicsItemAlignment());
}

QRectF GraphicsItem::calculatePaintArea(double width, double height) const
{
    return calculatePaintArea(QSizeF(std::trunc(width), std::trunc(height)));
}

QPointF GraphicsItem::getSceneCenter() const
{
    return getQGraphicsItem()->mapToScene(getQGraphicsItem()->boundingRect().center());
}

bool GraphicsItem::considerItemForPaint() const
{
    using Cfg = GraphicsItemCfg;
    const GraphicsItemFlags flags = getGraphicsItemFlags();
    if (!flags.hasAny(Cfg::VisIfSelected | Cfg::VisIfAncSelected | Cfg::VisIfHovered | Cfg::VisIfAncHovered))
        return true;
    // One fulfilled condition is enough, even if several flags are set.
    return (flags.has(Cfg::VisIfSelected) && getGraphicsElementState().has(SelectedState)) ||
           (flags.has(Cfg::VisIfAncSelected) && ancestorHasState(SelectedState)) ||
           (flags.has(Cfg::VisIfHovered) && getGraphicsElementState().has(HoverState)) ||
           (flags.has(Cfg::VisIfAncHovered) && ancestorHasState(HoverState));
}

bool GraphicsItem::ancestorHasState(GraphicsElementState state) const
{
    return m_parent && (m_parent->getGraphicsElementState().has(state) || m_parent->ancestorHasState(state));
}

void GraphicsItem::callPaint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget)
{
    QGraphicsItem* self = getQGraphicsItem();
    painter->save();
    self->paint(painter, option, widget);
    painter->restore();

    for (QGraphicsItem* child : self->childItems()) {
        if (auto* item = dynamic_cast<GraphicsItem*>(child)) {
            painter->save();
            // Combined with the transform already set, so offsets add up on the way down: a child
            // at (10, 5) in an item drawn at (100, 0) appears at (110, 5).
            painter->setTransform(child->itemTransform(self), true);
            item->callPaint(painter, option, widget);
            painter->restore();
        }
    }
}

} // namespace bv
