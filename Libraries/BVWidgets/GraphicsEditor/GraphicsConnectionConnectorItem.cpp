/*
 * Sets up a round handle that the user can drag and select, and passes its hover state on to the
 * connection it belongs to. Placement by code goes around the grid, while the snap flag stays on
 * for later moves.
 */
#include "BVWidgets/GraphicsEditor/GraphicsConnectionConnectorItem.h"

#include "BVGui/Painters/StyleRefPainter2D.h"
#include "BVWidgets/GraphicsEditor/GraphicsConnectionItem.h"

namespace bv {

GraphicsConnectionConnectorItem::GraphicsConnectionConnectorItem(GraphicsConnectionItem* connection)
    : m_connection(connection)
{
    using Cfg = GraphicsItemCfg;
    constexpr double radius = 8.0;
    constexpr auto color = ColorStyleValueEntry::GraphicsItemConnectionConnectableColor;

    GraphicsEllipseItemCfg config(radius, radius, std::make_unique<StyleRefPainter2D>(color));
    config.setFixedSize(2.0 * radius, 2.0 * radius);
    config.setOutline({1.0, color});
    config.setZValue(Cfg::defaultZValue + 1);
    config.setGraphicsItemFlags({Cfg::Moveable, Cfg::Selectable, Cfg::SnapCenter, Cfg::StateHandle, Cfg::StateStyle});
    setupFromConfig(&config);
}

void GraphicsConnectionConnectorItem::placeCenterAt(const QPointF& position)
{
    // With the flag on, setPos could shift the marker to the grid and away from the requested
    // centre.
    edit().setGraphicsItemFlag(GraphicsItemCfg::SnapCenter, false);
    setPos(position - boundingRect().center());
    edit().setGraphicsItemFlag(GraphicsItemCfg::SnapCenter, true);
    setCurrentPosAsMoveStart();
}

void GraphicsConnectionConnectorItem::graphicsElementStateChanged(const GraphicsElementStateFlags& state)
{
    GraphicsEllipseItem::graphicsElementStateChanged(state);
    const bool hovered = state.has(HoverState);
    // Only a change is passed on, so other state changes, such as selection, leave the hover state
    // of the connection alone.
    if (std::exchange(m_isHovered, hovered) != hovered && m_connection)
        m_connection->setGraphicsElementState(HoverState, hovered);
}

} // namespace bv
