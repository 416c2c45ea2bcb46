/*
 * Turns mouse events into hover states, clicks and new connections. A double click on a connector
 * starts a wire, shown by a preview that follows the pointer, and a second one on a connector or a
 * connection ends it and asks the view to make the real connection. The origin of the wire is
 * remembered by UID and name and looked up anew when needed, so it can outlast a redrawn block.
 * Hovered and pressed elements are bare pointers instead, and the removal hooks must clear them
 * before such an element dies.
 */
#include "BVWidgets/GraphicsEditor/GraphicsScene.h"

#include "BVCore/Logging/Log.h"
#include "BVWidgets/GraphicsEditor/GraphicsConnectionItem.h"
#include "BVWidgets/GraphicsEditor/GraphicsConnectionPreviewItem.h"
#include "BVWidgets/GraphicsEditor/GraphicsDisconnectItem.h"
#include "BVWidgets/GraphicsEditor/GraphicsView.h"

#include <QGraphicsSceneEvent>

#include <limits>

namespace bv {

GraphicsScene::GraphicsScene(GraphicsView* view) : m_view(view)
{
    // Items change their bounds with those of their children, which an index would not notice.
    setItemIndexMethod(NoIndex);
    connect(this, &QGraphicsScene::selectionChanged, this, &GraphicsScene::slotSelectionChanged);
}

GraphicsScene::GraphicsScene(const QRectF& sceneRect, GraphicsView* view) : GraphicsScene(view)
{
    setSceneRect(sceneRect);
}

GraphicsScene::~GraphicsScene()
{
    const QSignalBlocker silence(this);
    // The preview belongs to a unique_ptr but is also in the scene, so it must be gone before
    // clear() deletes what is left.
    stopConnection();

    // Connections go first, because they own other items of the scene.
    QList<GraphicsConnectionItem*> connections;
    // Collected first, because deleting a connection also takes its markers, tips and buttons out
    // of the scene.
    for (QGraphicsItem* item : items()) {
        if (auto* connection = dynamic_cast<GraphicsConnectionItem*>(item))
            connections.append(connection);
    }
    qDeleteAll(connections);
    clear();
}

void GraphicsScene::checkMaxTriggerDistance(const MarginsD& distance)
{
    // One reach serves all sides, so the largest margin counts: 2, 5, 3 and 1 give 5.
    checkMaxTriggerDistance(std::max({distance.left(), distance.top(), distance.right(), distance.bottom()}));
}

// Covers the whole family of the element, since its children go with it. An item that is deleted
// between press and release therefore causes no click.
void GraphicsScene::elementAboutToBeRemoved(GraphicsElement* element)
{
    for (const GraphicsElement* leaving : element->getAllGraphicsElements()) {
        m_lastSelection.remove(leaving);
        if (leaving == m_hovered)
            m_hovered = nullptr;
        if (leaving == m_pressedClickable)
            m_pressedClickable = nullptr;
    }
}

void GraphicsScene::itemAboutToBeRemoved(GraphicsItem* item)
{
    elementAboutToBeRemoved(item);
}

void GraphicsScene::connectionAboutToBeRemoved(GraphicsConnectionItem* connection)
{
    elementAboutToBeRemoved(connection);
}

bool GraphicsScene::mayConnect()
{
    if (!m_view || m_view->getGraphicsViewFlags().has(GraphicsView::IgnoreConnectionByUser))
        return false;
    // A view that has become read-only also ends a wire already begun. The flag above merely
    // refuses and leaves the wire as it is.
    if (m_view->isReadOnly())
        stopConnection();
    return !m_view->isReadOnly();
}

// The first call begins a wire at the connector, the second one ends it there. True means that the
// call was used up, even if no connection came of it.
bool GraphicsScene::startConnection(GraphicsItem* connector)
{
    if (!mayConnect())
        return false;

    if (m_preview) {
        // Must be looked up before stopConnection, which clears the UID and the name.
        const GraphicsItem* origin = findConnectionOrigin();
        stopConnection();
        // A second double click on the origin just cancels the wire, as does one after the origin
        // has vanished.
        if (origin && connector != origin) {
            BV_LOG_DETAILED("New conncetion");
            m_view->requestConnection(
                origin->getRootItem()->getGraphicsItemUid(), std::string(origin->getGraphicsItemName()),
                connector->getRootItem()->getGraphicsItemUid(), std::string(connector->getGraphicsItemName()));
        }
        return true;
    }

    m_connectionOriginBlock = connector->getRootItem()->getGraphicsItemUid();
    m_connectionOrigin = connector->getGraphicsItemName();
    m_preview = std::make_unique<GraphicsConnectionPreviewItem>();
    m_preview->setConnectionShape(m_previewShape);
    m_preview->setOriginPos(connector->getSceneCenter());
    m_preview->setOriginDir(connector->getConnectionDirection());
    // The line has no length until the pointer moves. Its far end faces the opposite way to the
    // origin.
    m_preview->setDestPos(m_preview->originPos());
    m_preview->setDestDir(inversedConnectionDirection(m_preview->originDir()));
    addItem(m_preview.get());
    return true;
}

bool GraphicsScene::startConnectionToConnection(GraphicsConnectionItem* connection, const Point2DD& point)
{
    // Without a wire there is nothing to end here, and false lets the double click be handled in
    // another way.
    if (!mayConnect() || !m_preview)
        return false;
    BV_LOG_DETAILED("New conncetion to connection");
    const GraphicsItem* origin = findConnectionOrigin();
    stopConnection();
    if (!origin)
        return true;
    m_view->requestConnectionToConnection(origin->getRootItem()->getGraphicsItemUid(),
                                          std::string(origin->getGraphicsItemName()),
                                          connection->getConfiguration().getUid(), point);
    return true;
}

void GraphicsScene::stopConnection()
{
    // Deleting the preview also removes it from the scene, as the destructor of a QGraphicsItem
    // does.
    m_preview.reset();
    m_connectionOriginBlock = 0;
    m_connectionOrigin.clear();
}

// Null if there is no view, the block is gone or it has no connector of that name now, so callers
// must check.
GraphicsItem* GraphicsScene::findConnectionOrigin() const
{
    GraphicsItem* block = m_view ? m_view->getItem(m_connectionOriginBlock) : nullptr;
    return block ? block->getRootItem()->findItem(m_connectionOrigin) : nullptr;
}

void GraphicsScene::mousePressEvent(QGraphicsSceneMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        // Has to happen before the base class delivers the press, which can change the selection.
        rememberSelection();
        m_leftPressInProgress = true;
        m_pressedClickable = findItemWithFlagAt(event->scenePos(), GraphicsItemCfg::Clickable);
    }
    QGraphicsScene::mousePressEvent(event);
}

void GraphicsScene::mouseMoveEvent(QGraphicsSceneMouseEvent* event)
{
    // A wire whose block has been deleted ends with it; one whose block was only redrawn goes on.
    if (m_preview && !findConnectionOrigin())
        stopConnection();
    if (m_preview)
        m_preview->setDestPos(event->scenePos());

    // States are touched only when the candidate changes, the old one being switched off before
    // the new one is switched on.
    if (GraphicsElement* candidate = findHoverCandidate(event->scenePos()); candidate != m_hovered) {
        if (m_hovered)
            m_hovered->setGraphicsElementState(GraphicsElement::HoverState, false);
        m_hovered = candidate;
        if (m_hovered)
            m_hovered->setGraphicsElementState(GraphicsElement::HoverState, true);
    }
    QGraphicsScene::mouseMoveEvent(event);
}

void GraphicsScene::mouseReleaseEvent(QGraphicsSceneMouseEvent* event)
{
    // The items get their release first; the selection is dealt with after the press has ended.
    QGraphicsScene::mouseReleaseEvent(event);
    if (event->button() != Qt::LeftButton)
        return;

    m_leftPressInProgress = false;
    handleSelectionChanged();
    GraphicsItem* pressed = std::exchange(m_pressedClickable, nullptr);
    // A click needs press and release on the same item. The pointer is taken out in any case, so
    // the next press starts fresh.
    if (pressed && pressed == findItemWithFlagAt(event->scenePos(), GraphicsItemCfg::Clickable))
        Q_EMIT graphicsItemClicked(pressed);
}

void GraphicsScene::mouseDoubleClickEvent(QGraphicsSceneMouseEvent* event)
{
    GraphicsElement* target = findClosestConnectableElement(event->scenePos());
    // A connector comes first, then a connection if a wire is under way. Any other double click
    // cancels the wire and may reach an item that wants double clicks.
    if (auto* connector = dynamic_cast<GraphicsItem*>(target); connector && startConnection(connector))
        return;
    auto* connection = dynamic_cast<GraphicsConnectionItem*>(target);
    if (connection && startConnectionToConnection(connection, snapToGrid(QtFactory::toPoint2D(event->scenePos()))))
        return;

    stopConnection();
    if (GraphicsItem* item = findItemWithFlagAt(event->scenePos(), GraphicsItemCfg::DoubleClickable))
        Q_EMIT graphicsItemDoubleClicked(item);
}

QList<QGraphicsItem*> GraphicsScene::findItemsInTriggerDistance(const QPointF& point) const
{
    const QPointF reach(m_maxTriggerDistance, m_maxTriggerDistance);
    // Searches widely, then narrowly: with a maximum of 10, the point (100, 50) first finds what
    // touches (90, 40) to (110, 60). Of these, only items stay whose own trigger bounds contain
    // the point.
    QList<QGraphicsItem*> found =
        m_maxTriggerDistance > 0.0 ? items(QRectF(point - reach, point + reach)) : items(point);
    found.removeIf([&](const QGraphicsItem* candidate) {
        const auto* item = dynamic_cast<const GraphicsItem*>(candidate);
        return !(item ? item->getTriggerBoundingRect() : candidate->sceneBoundingRect()).contains(point);
    });
    return found;
}

GraphicsElement* GraphicsScene::findClosestConnectableElement(const QPointF& point) const
{
    GraphicsElement* closest = nullptr;
    std::pair<bool, double> best{true, std::numeric_limits<double>::max()};
    for (QGraphicsItem* candidate : findItemsInTriggerDistance(point)) {
        auto* element = dynamic_cast<GraphicsElement*>(candidate);
        const auto* item = dynamic_cast<const GraphicsItem*>(element);
        if (!element || (item && !item->getGraphicsItemFlags().has(GraphicsItemCfg::Connectable)))
            continue;

        // Any connector ranks before any connection.
        const std::pair rank(item == nullptr, element->calculateShortestDistanceToPoint(point));
        // Pairs compare the flag before the distance, so a connector 9 away, (false, 9), beats a
        // connection 1 away, (true, 1). A negative distance is the error value of a route with an
        // unknown shape, and would otherwise win.
        if (rank.second >= 0.0 && rank < best) {
            best = rank;
            closest = element;
        }
    }
    return closest;
}

// What a double click could connect is preferred, so the highlight shows its target. Failing that,
// the item under the pointer with the nearest centre is taken, if it handles states.
GraphicsElement* GraphicsScene::findHoverCandidate(const QPointF& point) const
{
    GraphicsElement* nearest = findClosestConnectableElement(point);
    if (nearest)
        return nearest;

    double best = std::numeric_limits<double>::max();
    for (QGraphicsItem* candidate : items(point)) {
        const double distance = QLineF(candidate->sceneBoundingRect().center(), point).length();
        // The preview and the disconnect buttons are no elements, and would otherwise fill the log
        // with the warning below.
        if (distance >= best || candidate == m_preview.get() || dynamic_cast<GraphicsDisconnectItem*>(candidate))
            continue;

        auto* element = dynamic_cast<GraphicsElement*>(candidate);
        const auto* item = dynamic_cast<const GraphicsItem*>(element);
        if (!element) {
            BV_LOG_WARNING("Unknown item in scene");
        } else if (!item || item->getGraphicsItemFlags().has(GraphicsItemCfg::StateHandle)) {
            best = distance;
            nearest = element;
        }
    }
    return nearest;
}

// Climbs from each item under the point to its closest ancestor with the flag, so a hit on a child
// counts for its parent. Internal items, such as the markers of loose ends, are left out together
// with their ancestors.
GraphicsItem* GraphicsScene::findItemWithFlagAt(const QPointF& point, GraphicsItemCfg::GraphicsItemFlag flag) const
{
    GraphicsItem* found = nullptr;
    std::pair<double, double> best;
    for (QGraphicsItem* candidate : items(point)) {
        auto* item = dynamic_cast<GraphicsItem*>(candidate);
        if (item && item->isInternalItem())
            continue;
        while (item && !item->getGraphicsItemFlags().has(flag))
            item = item->getParentGraphicsItem();
        if (!item)
            continue;

        // The highest, and among those the nearest.
        const std::pair rank(-item->getQGraphicsItem()->zValue(), QLineF(item->getSceneCenter(), point).length());
        if (!found || rank < best) {
            best = rank;
            found = item;
        }
    }
    return found;
}

} // namespace bv
