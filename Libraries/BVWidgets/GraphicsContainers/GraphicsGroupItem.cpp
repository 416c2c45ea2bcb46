/*
 * Keeps children at their own places inside one Qt item, linking each both as a GraphicsItem, for
 * the bounds, and as a Qt child, for painting and ownership.
 */
#include "BVWidgets/GraphicsContainers/GraphicsGroupItem.h"

#include "BVWidgets/Graphics/GraphicsItemFactory.h"

namespace bv {

bool GraphicsGroupItem::setupFromConfig(const GraphicsItemCfg* config)
{
    if (!checkKind(config))
        return false;
    for (const auto& child : static_cast<const GraphicsGroupItemCfg*>(config)->getItems()) {
        if (auto item = GraphicsItemFactory::itemFromConfig(child.get()))
            addItem(std::move(item));
    }
    return GraphicsItem::setupFromConfig(config);
}

void GraphicsGroupItem::addItem(std::unique_ptr<GraphicsItem> item)
{
    prepareGraphicsItemGeometryChange();
    item->setParentGraphicsItem(this);
    // setParentItem() keeps the child's pos() as an offset from the group, where Qt's addToGroup()
    // would keep its scene position.
    item.release()->getQGraphicsItem()->setParentItem(this);
}

void GraphicsGroupItem::clear()
{
    prepareGraphicsItemGeometryChange();
    // Deleting a child has to take it off this list, or the loop would not end.
    while (!getChildGraphicsItems().empty())
        delete getChildGraphicsItems().back();
}

QRectF GraphicsGroupItem::boundingRect() const
{
    QRectF content;
    // Bounds of 20 by 10 at (10, 0) and of 5 by 5 at the origin join to 30 by 10.
    for (const GraphicsItem* child : getChildGraphicsItems())
        content |= child->getQGraphicsItem()->mapRectToParent(child->getQGraphicsItem()->boundingRect());
    return handleGetGraphicsItemBoundingRect(content);
}

QSizeF GraphicsGroupItem::sizeHint(Qt::SizeHint which, const QSizeF& /*constraint*/) const
{
    return handleGetGraphicsItemSizeHint(which, removeGraphicsItemMargins(boundingRect().size()));
}

} // namespace bv
