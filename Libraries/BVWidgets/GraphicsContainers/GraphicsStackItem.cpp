/*
 * Lays children over each other and keeps the slaves as large as the masters. A resized master
 * sends an event that leads to adjustChildItems(), and finalizing and painting lead there too.
 * That method works out the common size, remembers it in m_masterSize and passes it to the slaves.
 * It stops early when the size is unchanged, which keeps repeated calls cheap.
 */
#include "BVWidgets/GraphicsContainers/GraphicsStackItem.h"

#include "BVCore/Logging/Log.h"
#include "BVWidgets/Graphics/GraphicsItemFactory.h"

namespace bv {

GraphicsStackItem::GraphicsStackItem() : GraphicsItemAdapter(std::make_unique<GraphicsStackItemCfg>())
{
    setForwardSizeChanges(true);
}

bool GraphicsStackItem::setupFromConfig(const GraphicsItemCfg* config)
{
    if (!checkKind(config))
        return false;
    clear();
    for (const auto& entry : static_cast<const GraphicsStackItemCfg*>(config)->items()) {
        if (auto item = GraphicsItemFactory::itemFromConfig(entry.item.get()))
            addItem(std::move(item), entry.isMaster, entry.isSlave);
        else
            BV_LOG_ERROR("Failed to created graphics item from factory");
    }
    return GraphicsItem::setupFromConfig(config);
}

void GraphicsStackItem::finalizeGraphicsItem()
{
    GraphicsItem::finalizeGraphicsItem();
    adjustChildItems();
}

void GraphicsStackItem::addItem(std::unique_ptr<GraphicsItem> item, bool isMaster, bool isSlave)
{
    prepareGraphicsItemGeometryChange();
    item->setParentGraphicsItem(this);
    // The resize of a mere slave must not set off an adjustment, so only masters report here.
    if (isMaster)
        item->addGraphicsItemEventHandler(this);
    item->getQGraphicsItem()->setParentItem(this);
    m_entries.push_back({item.release(), isMaster, isSlave});
    // An invalid size matches no real one, so the next adjustment reaches a new slave even if the
    // masters keep their size.
    m_masterSize = {};
}

void GraphicsStackItem::clear()
{
    prepareGraphicsItemGeometryChange();
    // The list is emptied before the items go, so nothing called meanwhile finds a deleted one in
    // it.
    for (const GraphicsStackItemEntry& entry : std::exchange(m_entries, {}))
        delete entry.item;
}

void GraphicsStackItem::graphicsItemEventHandler(GraphicsItem* /*sender*/, GraphicsItemEvent event)
{
    if (event == ItemResized)
        adjustChildItems();
}

void GraphicsStackItem::setGraphicsItemRequestedSize(const QSizeF& size)
{
    GraphicsItem::setGraphicsItemRequestedSize(size);
    for (const GraphicsStackItemEntry& entry : m_entries)
        entry.item->setGraphicsItemRequestedSize(size);
}

void GraphicsStackItem::adjustChildItems()
{
    QSizeF size;
    // Width and height grow separately: masters of 40 by 10 and 20 by 30 give 40 by 30.
    for (const auto& [item, isMaster, isSlave] : m_entries) {
        // The bounds of a slave follow the stack, which would grow by their outline with every adjustment.
        if (isMaster && isSlave)
            size = size.expandedTo(item->graphicsItemSizeHint(Qt::PreferredSize, {}))
                       .expandedTo(graphicsItemRequestedSize());
        else if (isMaster)
            size = size.expandedTo(item->getQGraphicsItem()->boundingRect().size());
    }
    // Without a master the size is still Qt's invalid (-1, -1).
    if (!size.isValid()) {
        BV_LOG_WARNING("It appears that no master item was provided to this stack item");
        return;
    }
    if (size == m_masterSize)
        return;

    prepareGraphicsItemGeometryChange();
    // Stored before the loop, because resizing a slave that is also a master can lead back here.
    m_masterSize = size;
    for (const GraphicsStackItemEntry& entry : m_entries) {
        if (entry.isSlave)
            entry.item->setGraphicsItemRequestedSize(size);
    }
}

QRectF GraphicsStackItem::boundingRect() const
{
    QRectF content;
    // The rectangles are joined unmapped, which takes the children to lie at the stack's origin.
    for (const GraphicsStackItemEntry& entry : m_entries)
        content |= entry.item->getQGraphicsItem()->boundingRect();
    return handleGetGraphicsItemBoundingRect(content);
}

QSizeF GraphicsStackItem::sizeHint(Qt::SizeHint which, const QSizeF& constraint) const
{
    QSizeF size;
    // Children that are not masters count with their minimum: a master preferring 60 by 20 and a
    // slave of at least 10 by 30 give 60 by 30.
    for (const GraphicsStackItemEntry& entry : m_entries)
        size = size.expandedTo(entry.item->graphicsItemSizeHint(entry.isMaster ? which : Qt::MinimumSize, constraint));
    return handleGetGraphicsItemSizeHint(which, size);
}

} // namespace bv
