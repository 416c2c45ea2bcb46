/*
 * Collects the connections that hang on a block, passes their changes on and finds loose ends that
 * may snap to it. An item lists just the connections attached to itself, so questions about a
 * whole block walk down through the children and join the results. The snap checks compare the
 * trigger areas of the block's connectors with the loose ends and write matches into the snap
 * info; they attach nothing themselves.
 */
#include "BVWidgets/Graphics/GraphicsItem.h"

#include "BVCore/Logging/Log.h"
#include "BVGui/Events/GraphicsChangeEvent.h"
#include "BVWidgets/GraphicsEditor/GraphicsConnectionItem.h"
#include "BVWidgets/GraphicsEditor/GraphicsScene.h"
#include "BVWidgets/GraphicsEditor/GraphicsSnapInfo.h"
#include "BVWidgets/GraphicsEditor/GraphicsView.h"

#include <algorithm>
#include <cmath>

namespace bv {

std::list<GraphicsConnectionItem*> GraphicsItem::getAllConnections() const
{
    // The children's lists are spliced into a copy, as the member must keep to this item's own
    // ends. A connection between two children comes back twice, once from each.
    std::list<GraphicsConnectionItem*> connections = m_connections;
    for (const GraphicsItem* child : m_children)
        connections.splice(connections.end(), child->getAllConnections());
    return connections;
}

std::list<GraphicsConnectionCfg> GraphicsItem::getConnectionCfgs() const
{
    std::list<GraphicsConnectionCfg> configs;
    for (const GraphicsConnectionItem* connection : getAllConnections())
        configs.push_back(connection->getConfiguration());
    return configs;
}

void GraphicsItem::removeAllConnections()
{
    // Descriptions are copied before the first removal, because connections leave the items' lists
    // as they detach.
    const std::list<GraphicsConnectionCfg> configs = getConnectionCfgs();
    if (configs.empty())
        return;
    GraphicsScene* scene = getGraphicsScene();
    if (!scene || !scene->getGraphicsView()) {
        BV_LOG_ERROR("No graphics scene set");
        return;
    }
    for (const GraphicsConnectionCfg& config : configs)
        scene->getGraphicsView()->removeConnection(config);
}

void GraphicsItem::notifyConnectionsMove(GraphicsChangeEvent& event) const
{
    for (const GraphicsConnectionItem* connection : getAllConnections()) {
        const GraphicsConnectionCfg& config = connection->getConfiguration();
        // The uid decides, so a connection between two moved blocks is added by the first and
        // skipped by the second.
        const auto isSame = [&](const GraphicsConnectionCfg& held) { return held.getUid() == config.getUid(); };
        if (std::ranges::none_of(event.getChangedConnections(), isSame))
            event.addChangedConnection(config);
    }
}

void GraphicsItem::updateAttachedConnections()
{
    for (GraphicsConnectionItem* connection : m_connections) {
        connection->updatePositionsFromItems();
        connection->updateConnectionView();
    }
}

std::list<GraphicsItem*> GraphicsItem::getAllConnectors()
{
    std::list<GraphicsItem*> connectors;
    if (getGraphicsItemFlags().has(GraphicsItemCfg::Connectable))
        connectors.push_back(this);
    for (GraphicsItem* child : m_children)
        connectors.splice(connectors.end(), child->getAllConnectors());
    return connectors;
}

ConnectionDirection GraphicsItem::getConnectionDirection() const
{
    using enum ConnectionDirection;
    // The four sides are taken as set. If the calculated outward side is Left, Out and Any give
    // Left and In gives the opposite. An unknown value is logged and then treated like Out.
    switch (const ConnectionDirection direction = m_config->getConnectionDirection()) {
    case Left:
    case Up:
    case Right:
    case Down: return direction;
    case In: return inversedConnectionDirection(calculateOutwardsConnectionDirection());
    case Any:
    case Out: break;
    default: BV_LOG_ERROR("Unknown connection direction");
    }
    return calculateOutwardsConnectionDirection();
}

ConnectionDirection GraphicsItem::calculateOutwardsConnectionDirection() const
{
    using enum ConnectionDirection;
    // The longer axis wins, and a tie goes to the horizontal one: (-30, 20) gives Left, (10, -40)
    // gives Up since y grows downwards, and (20, 20) gives Right. The root measures against itself
    // and gets Any.
    const QPointF offset = getSceneCenter() - getRootItem()->getSceneCenter();
    if (offset.x() == 0.0 && offset.y() == 0.0)
        return Any;
    if (std::abs(offset.x()) >= std::abs(offset.y()))
        return offset.x() < 0.0 ? Left : Right;
    return offset.y() < 0.0 ? Up : Down;
}

double GraphicsItem::getMaxAdditionalTriggerDistance() const
{
    const MarginsD& own = getAdditionalTriggerDistance();
    double distance = std::max({own.left(), own.top(), own.right(), own.bottom()});
    for (const GraphicsItem* child : m_children)
        distance = std::max(distance, child->getMaxAdditionalTriggerDistance());
    return distance;
}

QRectF GraphicsItem::getTriggerBoundingRect() const
{
    // Added after mapping to the scene, so the distances do not turn or scale with the item.
    return getQGraphicsItem()->sceneBoundingRect().marginsAdded(QtFactory::toQMargins(getAdditionalTriggerDistance()));
}

double GraphicsItem::calculateShortestDistanceToPoint(const QPointF& point) const
{
    const QRectF area = getTriggerBoundingRect();
    // A negative result means outside. For an area 20 wide and high around (10, 10), the point
    // (13, 14) gives 5 and (40, 10) gives -1.
    return area.contains(point) ? QLineF(area.center(), point).length() : -1.0;
}

void GraphicsItem::checkConnectionSnapRequest(GraphicsSnapInfo& info)
{
    const GraphicsScene* scene = getGraphicsScene();
    if (!scene) {
        BV_LOG_ERROR("No graphics scene set");
        return;
    }
    for (const GraphicsItem* connector : getAllConnectors()) {
        // The scene also returns connections that merely pass through the area, so the position of
        // their ends is checked afterwards.
        for (const QGraphicsItem* nearby : scene->items(connector->getTriggerBoundingRect())) {
            if (const auto* connection = dynamic_cast<const GraphicsConnectionItem*>(nearby))
                snapLooseEnd(connector, connection, info);
        }
    }
}

void GraphicsItem::checkConnectionSnapRequest(const QRectF& rect, const GraphicsConnectionItem* connection,
                                              GraphicsSnapInfo& info)
{
    if (!getGraphicsScene()) {
        BV_LOG_ERROR("No graphics scene set");
        return;
    }
    for (const GraphicsItem* connector : getAllConnectors()) {
        if (connector->getTriggerBoundingRect().intersects(rect))
            snapLooseEnd(connector, connection, info);
    }
}

void GraphicsItem::snapLooseEnd(const GraphicsItem* connector, const GraphicsConnectionItem* connection,
                                GraphicsSnapInfo& info) const
{
    const QRectF area = connector->getTriggerBoundingRect();
    // An end that has an item is not loose. One call adds at most one entry, and the origin goes
    // first if both loose ends lie in the area.
    if (!connection->getOriginItem() && area.contains(connection->getOriginPos()))
        info.addOriginSnap(this, connector, connection);
    else if (!connection->getDestItem() && area.contains(connection->getDestPos()))
        info.addDestSnap(this, connector, connection);
}

} // namespace bv
