/*
 * Feeds children into a linear Qt layout, one by one or from a description. Both ways end in
 * addItem(), which hands the child over and sets its alignment and stretch. The orientation given
 * at construction is only a start, as a description brings its own.
 */
#include "BVWidgets/GraphicsContainers/GraphicsBoxLayoutItem.h"

#include "BVWidgets/Graphics/GraphicsItemFactory.h"

namespace bv {

GraphicsBoxLayoutItem::GraphicsBoxLayoutItem(Orientation orientation)
    : GraphicsLayoutItem(std::make_unique<GraphicsBoxLayoutItemCfg>(orientation),
                         std::make_unique<QGraphicsLinearLayout>())
{
    getLayout()->setSpacing(spacing);
    applyOrientation(orientation);
}

void GraphicsBoxLayoutItem::applyOrientation(Orientation orientation)
{
    getLayout()->setOrientation(orientation == Orientation::Horizontal ? Qt::Horizontal : Qt::Vertical);
}

void GraphicsBoxLayoutItem::addItem(std::unique_ptr<GraphicsItem> item, int stretch)
{
    // Read before adopt() takes the item away.
    const Qt::Alignment alignment = QtFactory::toQAlignment(item->getGraphicsItemAlignment());
    QGraphicsLayoutItem* child = adopt(std::move(item));
    // The layout keeps alignment and stretch for children it contains, so the child goes in first.
    getLayout()->addItem(child);
    getLayout()->setAlignment(child, alignment);
    if (stretch > 0)
        getLayout()->setStretchFactor(child, stretch);
}

bool GraphicsBoxLayoutItem::addChildren(const GraphicsItemCfg& config)
{
    const auto& box = static_cast<const GraphicsBoxLayoutItemCfg&>(config);
    applyOrientation(box.getOrientation());
    // An entry without a child is empty space: A, none with stretch 1, B puts a stretchable gap
    // between A and B.
    for (const auto& [child, stretch] : box.getItems()) {
        if (!child)
            getLayout()->addStretch(stretch);
        else if (auto item = GraphicsItemFactory::itemFromConfig(child.get()))
            addItem(std::move(item), stretch);
        else
            return false;
    }
    return true;
}

} // namespace bv
