/*
 * Paints a small box with a cross and hands a press on it to its connection. The button decides
 * nothing itself: which end it stands for, and whether that end may be detached, is settled by the
 * connection, which compares the button's address.
 */
#include "BVWidgets/GraphicsEditor/GraphicsDisconnectItem.h"

#include "BVWidgets/GraphicsEditor/GraphicsConnectionItem.h"
#include "BVWidgets/Style/GlobalColorStyle.h"

#include <QPainter>

namespace bv {

GraphicsDisconnectItem::GraphicsDisconnectItem(GraphicsConnectionItem* connection) : m_connection(connection)
{
    setAcceptHoverEvents(true);
    // One above the markers, which use the default plus 1, so that a marker cannot cover the
    // button.
    setZValue(GraphicsItemCfg::defaultZValue + 2);
}

void GraphicsDisconnectItem::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    using enum ColorStyleValueEntry;
    const ColorStyle& style = GlobalColorStyle::instance().getCurrentStyle();
    const auto pen = [&](ColorStyleValueEntry color) {
        // While hovered, border and cross share the hover colour, whatever colour was asked for.
        return QPen(style.getValue(m_isHovered ? GraphicsItemHoverBorder : color).toBrush(), 1.0, Qt::SolidLine,
                    Qt::RoundCap);
    };

    painter->setBrush(style.getValue(GraphicsItemBackground).toBrush());
    painter->setPen(pen(GraphicsItemBorderColor));
    painter->drawRoundedRect(boundingRect(), 3.0, 3.0);

    // The inset of 3 leaves a cross from (3, 3) to (7, 7) in the box of 10 by 10.
    const QRectF cross = boundingRect().adjusted(3.0, 3.0, -3.0, -3.0);
    painter->setPen(pen(GraphicsItemForeground));
    painter->drawLine(cross.topLeft(), cross.bottomRight());
    painter->drawLine(cross.topRight(), cross.bottomLeft());
}

void GraphicsDisconnectItem::hoverEnterEvent(QGraphicsSceneHoverEvent* /*event*/)
{
    m_isHovered = true;
    update();
}

void GraphicsDisconnectItem::hoverLeaveEvent(QGraphicsSceneHoverEvent* /*event*/)
{
    m_isHovered = false;
    update();
}

// The event is not looked at, so any mouse button detaches.
void GraphicsDisconnectItem::mousePressEvent(QGraphicsSceneMouseEvent* /*event*/)
{
    // The event stays accepted, so that it does not reach the block below.
    if (isVisible())
        m_connection->disconnectRequested(this);
}

} // namespace bv
