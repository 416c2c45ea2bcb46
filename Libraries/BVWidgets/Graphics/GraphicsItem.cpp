/*
 * Keeps an item's description, its Qt item and its place in the item tree in step. A setter writes
 * to `m_config`, hands Qt what it needs and ends in reportChange, which leads to the graphics view
 * unless notifications are silenced. Setters that affect the item's extent announce the geometry
 * change before they write. The links between parents and children serve the scene lookup,
 * searches and the forwarding of states.
 */
#include "BVWidgets/Graphics/GraphicsItem.h"

#include "BVCore/Logging/Log.h"
#include "BVGui/Painters/StyleRefPainter2D.h"
#include "BVWidgets/GraphicsEditor/GraphicsConnectionItem.h"
#include "BVWidgets/GraphicsEditor/GraphicsScene.h"
#include "BVWidgets/GraphicsEditor/GraphicsView.h"

#include <QGraphicsLayoutItem>

namespace bv {

std::unique_ptr<Painter2D> GraphicsItem::createHoverBorderPainter()
{
    return std::make_unique<StyleRefPainter2D>(ColorStyleValueEntry::GraphicsItemHoverBorder);
}

std::unique_ptr<Painter2D> GraphicsItem::createSelectionBorderPainter()
{
    return std::make_unique<StyleRefPainter2D>(ColorStyleValueEntry::GraphicsItemSelectionBorder);
}

GraphicsItem::~GraphicsItem()
{
    // Qt deletes the descendants after this, so they can still be walked here.
    if (GraphicsScene* scene = getGraphicsScene())
        scene->itemAboutToBeRemoved(this);
    // This has to follow the scene's notice, since getGraphicsScene asks the parent as long as
    // there is one.
    GraphicsItem::setParentGraphicsItem(nullptr);
    for (GraphicsConnectionItem* connection : getAllConnections())
        connection->disconnectItem(this, false);
    // The children are destroyed later and would otherwise try to erase themselves from the list
    // of a dead parent.
    for (GraphicsItem* child : m_children)
        child->m_parent = nullptr;
}

bool GraphicsItem::checkKind(const GraphicsItemCfg* config) const
{
    if (config && isOwnKind(*config))
        return true;
    BV_LOG_ERROR("Invalid configuration provided: Cast failed");
    return false;
}

bool GraphicsItem::setupFromConfig(const GraphicsItemCfg* config)
{
    // A null or foreign description is logged and refused before anything has changed.
    if (!checkKind(config))
        return false;

    // Setting the configuration and the name would each report a change; the guard keeps the setup
    // quiet.
    const auto silence = blockConfigurationNotifications();
    setConfiguration(config->createCopy());
    getQGraphicsItem()->setZValue(m_config->getZValue());
    getQGraphicsItem()->setAcceptHoverEvents(graphicsItemRequiresHover());
    // Must come after setConfiguration, which has moved the item to its described position.
    setCurrentPosAsMoveStart();
    // The string is a copy, so the setter does not read from the field that it overwrites.
    setGraphicsItemName(std::string(m_config->getName()));
    // setConfiguration does not apply the flags of the new description, so the hook is called
    // here.
    if (!m_blockFlagNotifications)
        graphicsItemFlagsChanged(getGraphicsItemFlags());
    return true;
}

void GraphicsItem::finalizeGraphicsItem()
{
    for (GraphicsItem* child : m_children)
        child->finalizeGraphicsItem();
}

void GraphicsItem::setConfiguration(std::unique_ptr<GraphicsItemCfg> config)
{
    // On a mismatch the old description stays and the one passed in is destroyed.
    if (!checkKind(config.get()))
        return;
    // Qt must hear of the change while the old description still gives the old bounds.
    prepareGraphicsItemGeometryChange();
    m_config = std::move(config);
    descriptionEdited();
    getQGraphicsItem()->setPos(QtFactory::toQPoint(m_config->getPosition()));
    applyGraphicsItemTransform();
    reportChange();
}

void GraphicsItem::setGraphicsItemName(const std::string& name)
{
    m_config->setName(name);
    reportChange();
}

void GraphicsItem::setGraphicsItemUid(UID uid)
{
    m_config->setUid(uid);
    reportChange();
}

void GraphicsItem::setGraphicsItemToolTip(const std::string& toolTip)
{
    m_config->setToolTip(toolTip);
    // Whether the item needs hover events is asked again now that the tool tip has changed.
    getQGraphicsItem()->setAcceptHoverEvents(graphicsItemRequiresHover());
    reportChange();
}

void GraphicsItem::setStringMap(const GraphicsItemCfg::StringMap& map)
{
    m_config->setStringMap(map);
    reportChange();
}

void GraphicsItem::setGraphicsItemFlags(GraphicsItemFlags flags)
{
    m_config->setGraphicsItemFlags(flags);
    // Blocking holds back only this hook. The flags are stored and the change is reported all the
    // same.
    if (!m_blockFlagNotifications)
        graphicsItemFlagsChanged(flags);
    reportChange();
}

void GraphicsItem::setGraphicsItemFlag(GraphicsItemFlag flag, bool active)
{
    GraphicsItemFlags flags = getGraphicsItemFlags();
    flags.set(flag, active);
    setGraphicsItemFlags(flags);
}

void GraphicsItem::setGraphicsItemPos(const QPointF& position)
{
    // The description is written first, so code that reacts to the move of the Qt item finds the
    // new position there.
    m_config->setPosition(QtFactory::toPoint2D(position));
    getQGraphicsItem()->setPos(position);
    reportChange();
}

void GraphicsItem::setGraphicsItemTransform(const Transform& transform)
{
    m_config->setTransform(transform);
    descriptionEdited();
    applyGraphicsItemTransform();
    reportChange();
}

void GraphicsItem::applyGraphicsItemTransform()
{
    getQGraphicsItem()->setTransform(QtFactory::toQTransform(getGraphicsItemTransform()));
}

void GraphicsItem::setGraphicsItemAlignment(Alignment alignment)
{
    m_config->setAlignment(alignment);
    reportChange();
}

void GraphicsItem::setGraphicsItemSizePolicy(SizePolicy policy)
{
    prepareGraphicsItemGeometryChange();
    m_config->setSizePolicy(policy);
    reportChange();
}

void GraphicsItem::setGraphicsItemMargins(const MarginsD& margins)
{
    prepareGraphicsItemGeometryChange();
    m_config->setMargins(margins);
    reportChange();
}

void GraphicsItem::setGraphicsItemMinimumSize(const QSizeF& size)
{
    prepareGraphicsItemGeometryChange();
    m_config->setMinimumSize(QtFactory::toSize2D(size));
    reportChange();
}

void GraphicsItem::setGraphicsItemMaximumSize(const QSizeF& size)
{
    prepareGraphicsItemGeometryChange();
    m_config->setMaximumSize(QtFactory::toSize2D(size));
    reportChange();
}

void GraphicsItem::setConnectionDirection(ConnectionDirection direction)
{
    m_config->setConnectionDirection(direction);
    updateAttachedConnections();
    reportChange();
}

void GraphicsItem::setAdditionalTriggerDistance(const MarginsD& distance)
{
    m_config->setAdditionalTriggerDistance(distance);
    reportChange();
}

void GraphicsItem::reportChange()
{
    // Runs even when notifications are silenced, as the description has been edited either way.
    descriptionEdited();
    if (!isSilencingConfigNotifications())
        graphicsItemConfigurationChanged(m_config.get());
}

bool GraphicsItem::isSilencingConfigNotifications() const
{
    // There is a temporary block and a lasting flag. As setGraphicsItemFlags stores the flags
    // before it reports, switching SilenceNoti on silences its own report, while switching it off
    // is reported.
    return m_blockConfigNotifications || getGraphicsItemFlags().has(GraphicsItemCfg::SilenceNoti);
}

void GraphicsItem::graphicsItemFlagsChanged(const GraphicsItemFlags& flags)
{
    getQGraphicsItem()->setFlag(QGraphicsItem::ItemIsMovable, flags.has(GraphicsItemCfg::Moveable));
    getQGraphicsItem()->setFlag(QGraphicsItem::ItemIsSelectable, flags.has(GraphicsItemCfg::Selectable));
}

void GraphicsItem::graphicsItemConfigurationChanged(const GraphicsItemCfg* /*config*/)
{
    GraphicsScene* scene = getGraphicsScene();
    // Silence is checked here again, for calls that do not come through reportChange.
    if (scene && scene->getGraphicsView() && !isSilencingConfigNotifications())
        scene->getGraphicsView()->notifyItemConfigurationChanged(this);
}

void GraphicsItem::graphicsElementStateChanged(const GraphicsElementStateFlags& state)
{
    // The children take over the whole state instead of adding to it: when the parent changes to
    // hovered (0x1), a selected child (0x2) becomes 0x1 and loses its selection. A child passes it
    // on only if it has the flag too.
    if (getGraphicsItemFlags().has(GraphicsItemCfg::FwdState)) {
        for (GraphicsItem* child : m_children)
            child->setGraphicsElementStateFlags(state);
    }
    getQGraphicsItem()->update();
}

void GraphicsItem::raiseEvent(GraphicsItemEvent event)
{
    // Connections are updated before the handlers run, so handlers find them adapted to the item.
    updateAttachedConnections();
    for (GraphicsItem* handler : m_eventHandlers)
        handler->graphicsItemEventHandler(this, event);
}

GraphicsScene* GraphicsItem::getGraphicsScene() const
{
    // The topmost item decides. A scene set on a child has no effect on this lookup while it has a
    // parent.
    return m_parent ? m_parent->getGraphicsScene() : GraphicsElement::getGraphicsScene();
}

void GraphicsItem::setParentGraphicsItem(GraphicsItem* parent)
{
    // Null only detaches, and setting the same parent again moves the item to the end of its
    // children. The parent must not be the item or one of its descendants, or the walks up
    // `m_parent` would not end. The parent of the Qt item is not touched here.
    if (m_parent)
        std::erase(m_parent->m_children, this);
    m_parent = parent;
    if (m_parent)
        m_parent->m_children.push_back(this);
}

bool GraphicsItem::isOrContains(const GraphicsItem* other) const
{
    // Climbs from the other item towards the root. The item contains itself; null is contained in
    // nothing.
    while (other && other != this)
        other = other->m_parent;
    return other != nullptr;
}

GraphicsItem* GraphicsItem::findItem(const std::string& name)
{
    // The item comes before its children, and each child's whole branch before the next child.
    // Among namesakes the first in this order is found.
    if (getGraphicsItemName() == name)
        return this;
    for (GraphicsItem* child : m_children) {
        if (GraphicsItem* found = child->findItem(name))
            return found;
    }
    return nullptr;
}

std::list<GraphicsElement*> GraphicsItem::getAllGraphicsElements()
{
    std::list<GraphicsElement*> elements{this};
    // Splicing moves the list nodes without copying. An item A with the children B and D, where B
    // has the child C, gives A, B, C, D.
    for (GraphicsItem* child : m_children)
        elements.splice(elements.end(), child->getAllGraphicsElements());
    return elements;
}

} // namespace bv
