/*
 * Declares the container that puts each child at a given row and column of a Qt grid layout,
 * whether added by hand or from a description.
 */
#pragma once

#include "BVGui/GraphicsLayouts/GraphicsGridLayoutItemCfg.h"
#include "BVWidgets/GraphicsContainers/GraphicsLayoutItem.h"

#include <QGraphicsGridLayout>

namespace bv {

/// Places its children by row and column.
class BV_WIDGETS_EXPORT GraphicsGridLayoutItem : public GraphicsLayoutItem {
public:
    GraphicsGridLayoutItem();

    // The cast relies on the constructor supplying a QGraphicsGridLayout.
    QGraphicsGridLayout* getLayout() const { return static_cast<QGraphicsGridLayout*>(getLayoutWrapper()->layout()); }

    // The alignment comes from the caller; the item's own is not looked at.
    void addItem(std::unique_ptr<GraphicsItem> item, int row, int column, Qt::Alignment alignment = {});

protected:
    bool isOwnKind(const GraphicsItemCfg& config) const override
    {
        return dynamic_cast<const GraphicsGridLayoutItemCfg*>(&config);
    }
    bool addChildren(const GraphicsItemCfg& config) override;
};

} // namespace bv
