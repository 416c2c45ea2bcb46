/*
 * Fills a Qt grid layout from a table of cells, then sets the row and column stretches. Each
 * filled cell is built by the item factory and handed over through adopt(). The first one that
 * cannot be built ends the work, with the earlier ones already in the layout.
 */
#include "BVWidgets/GraphicsContainers/GraphicsGridLayoutItem.h"

#include "BVWidgets/Graphics/GraphicsItemFactory.h"

namespace bv {

GraphicsGridLayoutItem::GraphicsGridLayoutItem()
    : GraphicsLayoutItem(std::make_unique<GraphicsGridLayoutItemCfg>(), std::make_unique<QGraphicsGridLayout>())
{
    getLayout()->setSpacing(spacing);
}

void GraphicsGridLayoutItem::addItem(std::unique_ptr<GraphicsItem> item, int row, int column, Qt::Alignment alignment)
{
    getLayout()->addItem(adopt(std::move(item)), row, column, alignment);
}

bool GraphicsGridLayoutItem::addChildren(const GraphicsItemCfg& config)
{
    const auto& grid = static_cast<const GraphicsGridLayoutItemCfg&>(config);
    for (int row = 0; row < std::ssize(grid.getItems()); ++row) {
        const GraphicsGridLayoutItemCfg::Row& cells = grid.getItems()[row];
        for (int column = 0; column < std::ssize(cells); ++column) {
            // An empty cell still takes up its column: A, none, B puts A in column 0 and B in
            // column 2.
            if (!cells[column])
                continue;
            auto item = GraphicsItemFactory::itemFromConfig(cells[column].get());
            if (!item)
                return false;
            addItem(std::move(item), row, column, QtFactory::toQAlignment(cells[column]->getAlignment()));
        }
    }

    for (int row = 0; row < grid.getRowCount(); ++row) {
        // Zero leaves Qt's default in place. The stretch list must hold at least getRowCount()
        // entries.
        if (const int stretch = grid.getRowStretch()[row]; stretch > 0)
            getLayout()->setRowStretchFactor(row, stretch);
    }
    for (int column = 0; column < grid.getColumnCount(); ++column) {
        if (const int stretch = grid.getColumnStretch()[column]; stretch > 0)
            getLayout()->setColumnStretchFactor(column, stretch);
    }
    return true;
}

} // namespace bv
