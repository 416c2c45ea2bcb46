/*
 * Draws a line between two ends, each of which hangs on a foreign item or on a marker that the
 * connection owns. Attaching and detaching first release the old item, then let updateConnectors
 * give an empty end its marker, store the positions and rebuild route, path, buttons and tips. The
 * configuration is kept in step as the description of what is attached where. Code that reads an
 * end's anchor needs the item or the marker to be there, so updateConnectors has to run after an
 * end was emptied.
 */
#include "BVWidgets/GraphicsEditor/GraphicsConnectionItem.h"

#include "BVCore/Logging/Log.h"
#include "BVWidgets/Graphics/GraphicsItemFactory.h"
#include "BVWidgets/GraphicsEditor/GraphicsDisconnectItem.h"
#include "BVWidgets/GraphicsEditor/GraphicsScene.h"
#include "BVWidgets/GraphicsEditor/GraphicsView.h"

#include <QPainter>
#include <QtMath>

namespace bv {

namespace {

/// The direction, in degrees, in which the path points out of one of its ends.
double calculatePathAngle(const QPainterPath& path, bool atStart)
{
    // The angle comes from a point just inside the path to the end itself. On a line from (0, 0)
    // to (100, 0) the start points to 180 degrees and the end to 0. A path without length gives a
    // null vector and so 0 degrees.
    const QPointF outwards = atStart ? path.pointAtPercent(0.0) - path.pointAtPercent(0.001)
                                     : path.pointAtPercent(1.0) - path.pointAtPercent(0.999);
    return outwards.isNull() ? 0.0 : qRadiansToDegrees(std::atan2(outwards.y(), outwards.x()));
}

} // namespace

GraphicsConnectionItem::GraphicsConnectionItem()
{
    setFlag(ItemIsSelectable);
    setZValue(lineZValue);
    // The buttons must exist before updateConnectors, which places them without a null check.
    m_origin.button = std::make_unique<GraphicsDisconnectItem>(this);
    m_destination.button = std::make_unique<GraphicsDisconnectItem>(this);
    updateConnectors();
}

GraphicsConnectionItem::~GraphicsConnectionItem()
{
    // Comes first, so that the scene drops its pointers to this connection while the connection is
    // still whole.
    if (GraphicsScene* scene = getGraphicsScene())
        scene->connectionAboutToBeRemoved(this);

    // The scene must not hear of a selected marker's end while this connection is half gone.
    const QSignalBlocker silence(scene());
    // An item at both ends is stored again by the first release and finally forgotten by the
    // second.
    release(m_origin);
    release(m_destination);
    // Reset by hand, because the members are destroyed only after this body, when the signal
    // blocker is already gone.
    m_origin.marker.reset();
    m_destination.marker.reset();
}

// Announces the change before the caller writes, as Qt requires when bounds may change: the line
// width is part of boundingRect. The view and the route are not rebuilt here.
GraphicsConnectionCfg& GraphicsConnectionItem::edit()
{
    prepareGeometryChange();
    return m_config;
}

bool GraphicsConnectionItem::setConfiguration(const GraphicsConnectionCfg& config)
{
    // Copied first, so that the targets stay fixed even if a call below overwrites the stored
    // positions. The argument may be the connection's own configuration, obtained from
    // getConfiguration.
    const Point2DD origin = config.getOriginPos();
    const Point2DD destination = config.getDestinationPos();
    edit() = config;
    updateLineTip(m_origin, m_config.getOriginLineTip());
    updateLineTip(m_destination, m_config.getDestinationLineTip());
    if (!m_origin.item)
        setOriginPos(origin);
    if (!m_destination.item)
        setDestPos(destination);
    // Runs last, to place the new tips and to store the real positions. For an attached end, the
    // centre of its item replaces the described position.
    updateConnectors();
    return true;
}

void GraphicsConnectionItem::setLineShape(ConnectionShape shape)
{
    // No edit() is needed: the bounds depend on the path, which updateConnectionView announces and
    // rebuilds.
    m_config.setLineShape(shape);
    updateConnectionView();
}

void GraphicsConnectionItem::setOriginItem(GraphicsItem* connector)
{
    if (m_origin.item)
        BV_LOG_WARNING("Origin item already set. Replacing...");
    attach(m_origin, connector);
}

void GraphicsConnectionItem::setDestItem(GraphicsItem* connector)
{
    if (m_destination.item)
        BV_LOG_WARNING("Destination item already set. Replacing...");
    attach(m_destination, connector);
}

void GraphicsConnectionItem::connectItems(GraphicsItem* origin, GraphicsItem* destination)
{
    attach(m_origin, origin);
    attach(m_destination, destination);
}

// Puts an end on a connector, or makes it loose if the connector is null. The old partner is
// released first, and this also holds when the same connector is set again. A marker that stays in
// use has to be told of the connection again, since release made it forget.
void GraphicsConnectionItem::attach(End& end, GraphicsItem* connector)
{
    release(end);
    end.item = connector;
    if (connector) {
        connector->storeConnection(this);
        end.marker.reset();
    } else if (end.marker) {
        end.marker->storeConnection(this);
    }
    updateConnectors();
    updateInformation(end);
}

// Leaves the end without an item, so the caller must attach one or run updateConnectors before the
// anchor is used again. The marker itself is kept.
void GraphicsConnectionItem::release(End& end)
{
    if (end.marker)
        end.marker->forgetConnection(this);
    if (GraphicsItem* item = std::exchange(end.item, nullptr)) {
        item->forgetConnection(this);
        // The released end is already null, so a match can only be the other end. An item that
        // holds both ends must go on knowing the connection after it has lost one of them.
        if (item == m_origin.item || item == m_destination.item)
            item->storeConnection(this);
    }
}

void GraphicsConnectionItem::setOriginPos(const Point2DD& position)
{
    if (m_origin.item)
        BV_LOG_WARNING("Origin item is set. Ignoring position change.");
    else
        m_origin.marker->placeCenterAt(QtFactory::toQPoint(position));
}

void GraphicsConnectionItem::setDestPos(const Point2DD& position)
{
    if (m_destination.item)
        BV_LOG_WARNING("Destination item is set. Ignoring position change.");
    else
        m_destination.marker->placeCenterAt(QtFactory::toQPoint(position));
}

void GraphicsConnectionItem::disconnectItem(const GraphicsItem* item, bool updateInformation)
{
    // Both tests are done before anything is released, so an item that contains both ends loses
    // them in one go.
    if (item)
        detach(item->isOrContains(m_origin.item), item->isOrContains(m_destination.item), updateInformation);
}

void GraphicsConnectionItem::disconnectItems(bool updateInformation)
{
    detach(m_origin.item, m_destination.item, updateInformation);
}

// Releases the chosen ends together and only then rebuilds, so that both get their markers in one
// pass. The description is written last, once the ends are final.
void GraphicsConnectionItem::detach(bool origin, bool destination, bool updateInformation)
{
    if (origin)
        release(m_origin);
    if (destination)
        release(m_destination);
    updateConnectors();

    if (origin && updateInformation)
        updateOriginConnectionInformation();
    if (destination && updateInformation)
        updateDestConnectionInformation();
}

void GraphicsConnectionItem::disconnectRequested(const GraphicsDisconnectItem* button)
{
    const bool atOrigin = button == m_origin.button.get();
    if (!atOrigin && button != m_destination.button.get()) {
        BV_LOG_ERROR("Unknown disconnector");
        return;
    }
    GraphicsView* view = getGraphicsScene() ? getGraphicsScene()->getGraphicsView() : nullptr;
    if (view && view->isReadOnly())
        return;

    // Only the end of the pressed button is let go. The button itself survives this call, as
    // detaching merely hides it.
    detach(atOrigin && m_origin.item, !atOrigin && m_destination.item, true);
    if (view)
        view->notifyConnectionConfigurationChanged(this);
}

void GraphicsConnectionItem::updateConnectors()
{
    for (End* end : {&m_origin, &m_destination}) {
        if (end->item || end->marker)
            continue;
        end->marker = std::make_unique<GraphicsConnectionConnectorItem>(this);
        // The marker starts at the position last stored in the configuration: an origin stored as
        // (120, 40) gets its marker centred there.
        end->marker->placeCenterAt(
            QtFactory::toQPoint(end == &m_origin ? m_config.getOriginPos() : m_config.getDestinationPos()));
        addToScene(end->marker.get());
        end->marker->storeConnection(this);
    }
    // From here on both ends have an anchor, which the next calls read without a check.
    updatePositionsFromItems();
    updateConnectionView();
    updateDisconnectVisibility();
}

void GraphicsConnectionItem::updateConnectionInformation()
{
    updateOriginConnectionInformation();
    updateDestConnectionInformation();
}

void GraphicsConnectionItem::updateInformation(const End& end)
{
    // An end is described by the UID of the root item and the name of the connector within it. A
    // loose end gets invalidUID and an empty name.
    const UID uid = end.item ? end.item->getRootItem()->getGraphicsItemUid() : invalidUID;
    const std::string name = end.item ? end.item->getGraphicsItemName() : std::string();
    // The end is recognised by its address, so callers must pass the member itself and not a copy.
    if (&end == &m_origin) {
        m_config.setOriginUid(uid);
        m_config.setOriginConnectable(name);
    } else {
        m_config.setDestinationUid(uid);
        m_config.setDestinationConnectable(name);
    }
}

void GraphicsConnectionItem::updatePositionsFromItems()
{
    m_config.setOriginPos(QtFactory::toPoint2D(getOriginPos()));
    m_config.setDestinationPos(QtFactory::toPoint2D(getDestPos()));
}

void GraphicsConnectionItem::updateConnectionView()
{
    // Must come before the path changes, because boundingRect is computed from it.
    prepareGeometryChange();
    m_route = {getOriginPos(), getDestPos(), m_origin.anchor().getConnectionDirection(),
               m_destination.anchor().getConnectionDirection(), getLineShape()};
    m_path = m_route.toPath();

    for (const End* end : {&m_origin, &m_destination}) {
        // Button and tip positions are scene coordinates. The tips come after the path, since they
        // take their angle from it.
        end->button->setPos(end->anchor().getSceneCenter() - end->button->boundingRect().center());
        repositionLineTip(*end);
    }
}

void GraphicsConnectionItem::updateLineTip(End& end, const GraphicsItemCfg* config)
{
    // Assigning destroys the former tip. If the factory returns null, the end simply has none.
    end.tip = GraphicsItemFactory::itemFromConfig(config, true);
    if (!end.tip)
        return;

    // A tip follows the line: neither the grid nor the user moves it, and it is no item of the diagram.
    GraphicsItemCfg::GraphicsItemFlags flags = end.tip->getGraphicsItemFlags();
    flags.remove(
        {GraphicsItemCfg::SnapTL, GraphicsItemCfg::SnapCenter, GraphicsItemCfg::Moveable, GraphicsItemCfg::Selectable});
    end.tip->setGraphicsItemFlags(flags.set(GraphicsItemCfg::SilenceNoti));
    addToScene(end.tip.get());
}

void GraphicsConnectionItem::repositionLineTip(const End& end) const
{
    if (!end.tip || m_path.isEmpty())
        return;
    const bool atStart = &end == &m_origin;
    const double angle = calculatePathAngle(m_path, atStart);

    QGraphicsItem* tip = end.tip->getQGraphicsItem();
    if (!end.tip->getGraphicsItemFlags().has(GraphicsItemCfg::IgnoreParentTransform))
        tip->setRotation(angle);
    // The middle of the tip's right edge is to touch the end of the line. With that point at (10,
    // 3) and an angle of 90 degrees, it turns to (-3, 10), so for an end at (50, 80) the tip is
    // placed at (53, 70).
    const QRectF bounds = tip->boundingRect();
    const QPointF point(bounds.right(), bounds.center().y());
    tip->setPos((atStart ? m_route.origin : m_route.destination) - QTransform().rotate(angle).map(point));
}

void GraphicsConnectionItem::updateDisconnectVisibility()
{
    for (const End* end : {&m_origin, &m_destination})
        end->button->setVisible(end->item && getGraphicsElementState().has(SelectedState));
}

void GraphicsConnectionItem::addToScene(GraphicsItem* part) const
{
    // Without a scene nothing happens; graphicsSceneSet adds the parts later.
    if (GraphicsScene* scene = getGraphicsScene(); scene && part) {
        scene->addItem(part->getQGraphicsItem());
        part->setGraphicsScene(scene);
    }
}

void GraphicsConnectionItem::graphicsSceneSet(GraphicsScene* scene)
{
    // Catches up on the parts made before there was a scene. The scene must not be null, and
    // getGraphicsScene must already return it, because addToScene asks for it. Buttons are plain
    // Qt items and are added directly.
    for (const End* end : {&m_origin, &m_destination}) {
        addToScene(end->marker.get());
        addToScene(end->tip.get());
        scene->addItem(end->button.get());
    }
}

void GraphicsConnectionItem::graphicsElementStateChanged(const GraphicsElementStateFlags& /*state*/)
{
    updateDisconnectVisibility();
    update();
}

QVariant GraphicsConnectionItem::itemChange(GraphicsItemChange change, const QVariant& value)
{
    // Copies Qt's selection into the element state, which is what the visibility of the disconnect
    // buttons depends on.
    if (change == ItemSelectedHasChanged)
        setGraphicsElementState(SelectedState, isSelected());
    return QGraphicsItem::itemChange(change, value);
}

void GraphicsConnectionItem::mousePressEvent(QGraphicsSceneMouseEvent* event)
{
    // An ignored press goes on to the items below. Selection is left to the scene, and only Ctrl
    // on its own counts as the modifier, not Ctrl together with Shift.
    if (event->button() != Qt::LeftButton || !flags().testFlag(ItemIsSelectable))
        event->ignore();
    else if (auto* editor = dynamic_cast<GraphicsScene*>(scene()))
        editor->selectByUser(this, event->modifiers() == Qt::ControlModifier);
    else
        BV_LOG_ERROR("Scene cast failed");
}

QRectF GraphicsConnectionItem::boundingRect() const
{
    // Half of the pen lies outside the path: a line of width 4 from (0, 0) to (100, 0) needs (-2,
    // -2) to (102, 2).
    const double reach = getLineWidth() / 2.0;
    return m_path.boundingRect().adjusted(-reach, -reach, reach, reach);
}

void GraphicsConnectionItem::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    QPen pen = QtFactory::toQPen(getLineStyle());
    if (getHandleState())
        applyStateColor(pen);
    painter->strokePath(m_path, pen);
}

} // namespace bv
