#pragma once

#include "BVGui/GraphicsLayouts/GraphicsStackItemCfg.h"
#include "BVWidgets/Graphics/GraphicsItemAdapter.h"

namespace bv {

/// Children on top of each other. The masters give the stack its size, and the slaves are stretched to it.
class BV_WIDGETS_EXPORT GraphicsStackItem : public GraphicsItemAdapter<LayoutManaged<QGraphicsItemGroup>> {
public:
    GraphicsStackItem();

    /// Replaces the children, and skips those that cannot be built.
    bool setupFromConfig(const GraphicsItemCfg* config) override;
    void finalizeGraphicsItem() override;

    /// Puts the item on top.
    void addItem(std::unique_ptr<GraphicsItem> item, bool isMaster, bool isSlave);
    void clear();

    void graphicsItemEventHandler(GraphicsItem* sender, GraphicsItemEvent event) override;
    void setGraphicsItemRequestedSize(const QSizeF& size) override;

    QRectF boundingRect() const override;
    void setGeometry(const QRectF& rect) override { takeGeometry(rect); }

    /// Catches up with masters that have changed their size unannounced. Qt paints the children.
    void paint(QPainter*, const QStyleOptionGraphicsItem*, QWidget*) override { adjustChildItems(); }

protected:
    bool isOwnKind(const GraphicsItemCfg& config) const override
    {
        return dynamic_cast<const GraphicsStackItemCfg*>(&config);
    }
    QSizeF sizeHint(Qt::SizeHint which, const QSizeF& constraint) const override;

private:
    struct GraphicsStackItemEntry {
        GraphicsItem* item;
        bool isMaster;
        bool isSlave;
    };

    void adjustChildItems();

    std::vector<GraphicsStackItemEntry> m_entries;
    QSizeF m_masterSize;
};

} // namespace bv
