/*
 * Keeps the items and connections of a diagram by UID and tells the owner through signals what has
 * changed or is requested. The scene owns the elements, while m_items and m_connections hold plain
 * pointers to them, so entries must go when elements are deleted. Items and connections may arrive
 * in either order: an end that cannot be attached yet is noted in m_waitingConnections under its
 * item's UID, and addItem tries it again. Changes made by the program run under a SilentChange, so
 * they are not reported as the user's.
 */
#include "BVWidgets/GraphicsEditor/GraphicsView.h"

#include "BVCore/Logging/Log.h"
#include "BVWidgets/GraphicsEditor/GraphicsConnectionItem.h"

#include <QShortcut>

#include <algorithm>

namespace bv {

/// While it lives, nobody hears of what the program does to the diagram and its selection.
class GraphicsView::SilentChange {
public:
    // These may be nested, as when addItem calls removeItem: a QSignalBlocker restores the state
    // it found, so the inner one does not end the silence of the outer one.
    explicit SilentChange(GraphicsView& view) : m_scene(*view.m_scene), m_viewSignals(view), m_sceneSignals(m_scene) {}
    // Runs before the blockers are destroyed, so the selection is taken as seen while the signals
    // are still off.
    ~SilentChange() { m_scene.rememberSelection(); }

private:
    // Must be declared before m_sceneSignals, which is initialised from it.
    GraphicsScene& m_scene;
    QSignalBlocker m_viewSignals;
    QSignalBlocker m_sceneSignals;
};

GraphicsView::GraphicsView(std::unique_ptr<GraphicsScene> scene, QWidget* parent) : QGraphicsView(parent)
{
    // A null scene is replaced by a new one there, so m_scene is set from here on.
    setGraphicsScene(std::move(scene));
    setDragMode(RubberBandDrag);
    setAlignment(Qt::AlignAbsolute);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
    viewport()->setMouseTracking(true);

    // Lines, arcs and polygons may draw outside their bounds, and would leave traces in partial updates.
    setViewportUpdateMode(FullViewportUpdate);

    // The context limits both shortcuts to the time when the view or one of its children has the
    // focus, so several editors in one window do not compete for the keys.
    new QShortcut(QKeySequence("Ctrl+C"), this, this, &GraphicsView::slotCopy, Qt::WidgetWithChildrenShortcut);
    new QShortcut(QKeySequence("Ctrl+V"), this, this, &GraphicsView::slotPaste, Qt::WidgetWithChildrenShortcut);
}

GraphicsView::~GraphicsView() = default;

void GraphicsView::setGraphicsScene(std::unique_ptr<GraphicsScene> scene)
{
    // The maps are emptied first, because the former scene deletes its elements when it is
    // replaced below, and the pointers would dangle.
    m_items.clear();
    m_connections.clear();
    m_waitingConnections.clear();
    m_scene = scene ? std::move(scene) : std::make_unique<GraphicsScene>(this);
    setScene(m_scene.get());
    // Needed for each new scene, as the connections to the former one end with it.
    connect(m_scene.get(), &GraphicsScene::graphicsItemClicked, this, &GraphicsView::itemClicked);
    connect(m_scene.get(), &GraphicsScene::graphicsItemDoubleClicked, this, &GraphicsView::itemDoubleClicked);
}

void GraphicsView::addItem(std::unique_ptr<GraphicsItem> item)
{
    if (!item)
        return;
    const SilentChange silence(*this);
    const UID uid = item->getGraphicsItemUid();
    const GraphicsItem* former = getItem(uid);
    const bool isReplacement = former != nullptr;
    // Must be asked before removeItem deletes the former item; the selection is given to the new
    // one at the end.
    const bool wasSelected = former && former->getGraphicsItemSelected();
    if (isReplacement) {
        BV_LOG_DETAILED("Overwriting item with the ID \"" << uid);
        removeItem(uid);
    }

    GraphicsItem& root = *item->getRootItem();
    // Ownership leaves the smart pointer here and passes to the scene with addItem below. Until
    // then nothing else would delete the item.
    m_items[uid] = item.release();
    // Snapped before the start of the move is taken, so that the start is the position on the
    // grid.
    root.setGraphicsItemPos(m_scene->snapToGrid(&root));
    root.setCurrentPosAsMoveStart();
    m_scene->addItem(root.getQGraphicsItem());
    root.setGraphicsScene(m_scene.get());
    m_scene->checkMaxTriggerDistance(root.getMaxAdditionalTriggerDistance());
    BV_LOG_DETAILED("Item added { \"UID\": " << uid << " }");

    // A replacement is the new description of a known item, so ends whose connector it lacks are
    // given up. For an item that is new here they go on waiting.
    attachWaitingEnds(root, isReplacement);
    if (wasSelected)
        root.setGraphicsItemSelected(true);
}

void GraphicsView::attachWaitingEnds(GraphicsItem& root, bool abandonMissing)
{
    const UID uid = root.getGraphicsItemUid();
    // The whole entry is taken out of the map, so that attach can put a UID back under the same
    // key without changing the set that the loop runs over.
    const auto waiting = m_waitingConnections.extract(uid);
    if (!waiting)
        return;

    for (const UID connectionUid : waiting.mapped()) {
        const auto found = m_connections.find(connectionUid);
        // The connection may have been removed while it waited, since removeConnection leaves its
        // UID here.
        if (found == m_connections.end())
            continue;
        GraphicsConnectionItem& connection = *found->second;
        const GraphicsConnectionCfg& config = connection.getConfiguration();

        // Attaching to no connector makes the description forget the item.
        const auto attach = [&](const std::string& name, auto setItem) {
            if (GraphicsItem* connector = root.findItem(name); connector || abandonMissing)
                (connection.*setItem)(connector);
            else
                m_waitingConnections[uid].insert(connectionUid);
        };
        // Both ends are tested, as a connection may begin and end at the same item. An end that is
        // already attached is left alone.
        if (config.getOriginUid() == uid && !connection.getOriginItem())
            attach(config.getOriginConnectable(), &GraphicsConnectionItem::setOriginItem);
        if (config.getDestinationUid() == uid && !connection.getDestItem())
            attach(config.getDestinationConnectable(), &GraphicsConnectionItem::setDestItem);
    }
}

void GraphicsView::removeItem(UID uid)
{
    // Taken out of the map before the deletion, so that getItem no longer finds the item from here
    // on. An unknown UID changes nothing.
    const auto entry = m_items.extract(uid);
    if (!entry)
        return;
    const SilentChange silence(*this);
    GraphicsItem* root = entry.mapped()->getRootItem();
    // Must come before the deletion, as the item is what knows its connections. They stay in
    // m_connections and are attached again when addItem brings an item with this UID.
    for (const GraphicsConnectionItem* connection : root->getAllConnections())
        m_waitingConnections[uid].insert(connection->getConfiguration().getUid());
    delete root;
    BV_LOG_DETAILED("Item removed { \"UID\": " << uid << " }");
}

GraphicsItem* GraphicsView::getItem(UID uid) const
{
    const auto found = m_items.find(uid);
    return found == m_items.end() ? nullptr : found->second;
}

void GraphicsView::renameItem(const std::string& oldName, const std::string& newName)
{
    // Each renaming is signalled, and the owner may answer by replacing the item.
    UIDList named;
    for (const auto& [uid, item] : m_items) {
        if (item->getRootItem()->getGraphicsItemName() == oldName)
            named.push_back(uid);
    }
    for (const UID uid : named) {
        // Looked up again, because an earlier renaming may have led to the removal or replacement
        // of this item.
        if (GraphicsItem* item = getItem(uid))
            item->getRootItem()->setGraphicsItemName(newName);
    }
}

// A missing item gives null without a message, since it may still be added. A missing connector on
// an item that is there is logged as an error, with the given end used for the text alone.
GraphicsItem* GraphicsView::findConnector(UID uid, const std::string& name, const char* end) const
{
    GraphicsItem* item = getItem(uid);
    GraphicsItem* connector = item ? item->getRootItem()->findItem(name) : nullptr;
    if (item && !connector)
        BV_LOG_ERROR(end << " connector not found { \"ItemUID\": " << uid << ", \"Connector\": \"" << name << "\" }");
    return connector;
}

void GraphicsView::addConnection(const GraphicsConnectionCfg& config)
{
    const SilentChange silence(*this);
    const UID uid = config.getUid();
    auto* connection = new GraphicsConnectionItem;
    connection->setConfiguration(config);

    // An end waits both when its item is missing and when the item lacks the connector. A
    // description without an origin is not noted at all, and the same goes for the destination
    // below.
    if (GraphicsItem* origin = findConnector(config.getOriginUid(), config.getOriginConnectable(), "Origin"))
        connection->setOriginItem(origin);
    else if (config.hasOrigin())
        m_waitingConnections[config.getOriginUid()].insert(uid);
    if (GraphicsItem* destination =
            findConnector(config.getDestinationUid(), config.getDestinationConnectable(), "Destination"))
        connection->setDestItem(destination);
    else if (config.hasDestination())
        m_waitingConnections[config.getDestinationUid()].insert(uid);

    // Only now, because the description may be that of the connection which is replaced.
    removeConnection(uid);
    // Stored after the removal, which would otherwise take out and delete the new connection. The
    // scene becomes the owner in the next step.
    m_connections[uid] = connection;
    m_scene->addItem(connection);
    connection->setGraphicsScene(m_scene.get());
    BV_LOG_DETAILED("New connection added { \"UID\": " << uid << " }");
}

// Leaves the UID in m_waitingConnections. addConnection relies on this: it notes the waiting ends
// of the new connection before it removes the old one with the same UID.
void GraphicsView::removeConnection(UID uid)
{
    const auto entry = m_connections.extract(uid);
    if (!entry)
        return;
    const SilentChange silence(*this);
    delete entry.mapped();
    BV_LOG_DETAILED("Connection removed { \"UID\": " << uid << " }");
}

// Unlike getItem, this logs a warning when there is nothing to find.
GraphicsConnectionItem* GraphicsView::getConnection(UID uid) const
{
    if (const auto found = m_connections.find(uid); found != m_connections.end())
        return found->second;
    BV_LOG_WARNING("Connection with the UID \"" << uid << "\" does not exist");
    return nullptr;
}

// Compares with the keys of both directions, so a connection from A to B also counts as existing
// when one from B to A is asked for. The keys are built anew for each connection looked at, so the
// cost grows with the diagram.
bool GraphicsView::connectionAlreadyExists(const GraphicsConnectionCfg& config) const
{
    const std::string key = config.createConnectionKey();
    const std::string reverseKey = config.createConnectionKeyReverse();
    return std::ranges::any_of(m_connections, [&](const auto& entry) {
        const std::string other = entry.second->getConfiguration().createConnectionKey();
        return other == key || other == reverseKey;
    });
}

void GraphicsView::requestConnection(UID fromUid, const std::string& fromConnector, UID toUid,
                                     const std::string& toConnector)
{
    if (!connectionAlreadyExists(GraphicsConnectionCfg(fromUid, fromConnector, toUid, toConnector))) {
        // Nothing is added here. The receiver decides, and the connection appears when
        // addConnection is called.
        Q_EMIT connectionRequested(fromUid, fromConnector, toUid, toConnector);
        return;
    }
    BV_LOG_WARNING("Connection already exists { \"Origin.UID\": \""
                   << fromUid << "\", \"Origin.Conn\"" << fromConnector << "\", \"Dest.UID\": \"" << toUid
                   << "\", \"Dest.Conn\": \"" << toConnector << "\" }");
}

void GraphicsView::requestConnectionToConnection(UID fromUid, const std::string& fromConnector, UID connectionUid,
                                                 const Point2DD& point)
{
    Q_EMIT connectionToConnectionRequested(fromUid, fromConnector, connectionUid, point);
}

GraphicsChangeEvent GraphicsView::createChangeEvent() const
{
    GraphicsChangeEvent event;
    event.setEditorName(m_name);
    return event;
}

void GraphicsView::notifyItemConfigurationChanged(const GraphicsItem* item)
{
    // Child items and internal items are not reported on their own, and nothing is reported while
    // items are being moved.
    if (item->getParentGraphicsItem() || item->isInternalItem() || m_isMovingItems)
        return;
    GraphicsChangeEvent event = createChangeEvent();
    event.addChangedItem(item->getConfiguration()->createCopy());
    // The connections get the same event before it is sent, so that what they add travels with the
    // item in one signal.
    item->notifyConnectionsMove(event);
    Q_EMIT elementsChanged(event);
}

// Sends an event of its own for each call, also while items are being moved.
void GraphicsView::notifyConnectionConfigurationChanged(const GraphicsConnectionItem* connection)
{
    GraphicsChangeEvent event = createChangeEvent();
    event.addChangedConnection(connection->getConfiguration());
    Q_EMIT elementsChanged(event);
}

std::list<GraphicsItem*> GraphicsView::getSelectedGraphicsItems() const
{
    std::list<GraphicsItem*> selection;
    for (QGraphicsItem* selected : m_scene->selectedItems()) {
        if (auto* item = dynamic_cast<GraphicsItem*>(selected))
            selection.push_back(item);
    }
    return selection;
}

UIDList GraphicsView::getSelectedItemUIDs() const
{
    UIDList uids;
    for (const GraphicsItem* item : getSelectedGraphicsItems()) {
        // Internal items can be selected, but their UIDs are kept from the caller.
        if (!item->isInternalItem())
            uids.push_back(item->getGraphicsItemUid());
    }
    return uids;
}

std::list<GraphicsConnectionItem*> GraphicsView::getSelectedConnectionItems() const
{
    std::list<GraphicsConnectionItem*> selection;
    // A connection can be met several times, through itself and through its markers. The set
    // filters the repeats, while the list keeps the order in which they were first met.
    QSet<const GraphicsConnectionItem*> seen;
    for (QGraphicsItem* selected : m_scene->selectedItems()) {
        const auto* marker = dynamic_cast<GraphicsConnectionConnectorItem*>(selected);
        auto* connection = marker ? marker->getConnection() : dynamic_cast<GraphicsConnectionItem*>(selected);
        if (connection && !seen.contains(connection)) {
            seen.insert(connection);
            selection.push_back(connection);
        }
    }
    return selection;
}

UIDList GraphicsView::getSelectedConnectionUIDs() const
{
    UIDList uids;
    for (const GraphicsConnectionItem* connection : getSelectedConnectionItems())
        uids.push_back(connection->getConfiguration().getUid());
    return uids;
}

void GraphicsView::setSelectedElements(const UIDList& uids)
{
    const SilentChange silence(*this);
    // One list serves items and connections alike. What it does not name is deselected, and UIDs
    // that are unknown have no effect.
    const std::set<UID> wanted(uids.begin(), uids.end());
    for (const auto& [uid, item] : m_items)
        item->getRootItem()->setGraphicsItemSelected(wanted.contains(uid));
    for (const auto& [uid, connection] : m_connections)
        connection->setSelected(wanted.contains(uid));
}

void GraphicsView::resetView()
{
    const QRectF content = m_scene->itemsBoundingRect();
    const bool managesSceneRect = m_flags.has(ViewManagesSceneRect);
    // Without content there is nothing to fit, so the view goes back to its unscaled state.
    if (content.isNull()) {
        resetTransform();
        if (managesSceneRect)
            setSceneRect(viewport()->rect());
        return;
    }

    // The margins are added once for what is shown and again for the scene rectangle, which leaves
    // room to scroll. With content 100 wide and margins of 10 on each side, 120 are shown and 140
    // can be reached. The scene rectangle is set first, because it limits how far centerOn can
    // scroll.
    const QRectF rect = content.marginsAdded(m_sceneMargins);
    if (managesSceneRect)
        setSceneRect(rect.marginsAdded(m_sceneMargins));
    fitInView(rect, Qt::KeepAspectRatio);
    centerOn(rect.center());
}

void GraphicsView::ensureViewInBounds()
{
    // Converts the content and its margins into pixels of the view. At a scale of 0.5, 800 by 600
    // become 400 by 300, which resets a viewport of 500 by 400 but not one of 350 by 400, as both
    // directions must have room to spare.
    const QSizeF shown = transform().mapRect(m_scene->itemsBoundingRect().marginsAdded(m_sceneMargins)).size();
    if (shown.width() < viewport()->width() && shown.height() < viewport()->height())
        resetView();
}

void GraphicsView::setGraphicsSceneRect(const QRectF& rect)
{
    // The scene rectangle is set exactly as given and whatever the view's flags say; the margins
    // only widen what is fitted into the view.
    setSceneRect(rect);
    fitInView(rect.marginsAdded(m_sceneMargins), Qt::KeepAspectRatio);
    centerOn(rect.center());
}

} // namespace bv
