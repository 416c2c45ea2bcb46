#pragma once

#include "BVGui/GraphicsLayouts/GraphicsGroupItemCfg.h"
#include "BVWidgets/Graphics/GraphicsItemAdapter.h"

namespace bv {

/// Children that keep their own positions and move together.
class BV_WIDGETS_EXPORT GraphicsGroupItem : public GraphicsItemAdapter<LayoutManaged<QGraphicsItemGroup>> {
public:
    GraphicsGroupItem() : GraphicsItemAdapter(std::make_unique<GraphicsGroupItemCfg>()) {}

    /// Adds the described children to those that are there, and skips those that cannot be built.
    bool setupFromConfig(const GraphicsItemCfg* config) override;

    /// The item's position is relative to the group.
    void addItem(std::unique_ptr<GraphicsItem> item);
    void clear();

    QRectF boundingRect() const override;
    void setGeometry(const QRectF& rect) override { takeGeometry(rect); }

    /// Qt paints the children.
    void paint(QPainter*, const QStyleOptionGraphicsItem*, QWidget*) override {}

protected:
    bool isOwnKind(const GraphicsItemCfg& config) const override
    {
        return dynamic_cast<const GraphicsGroupItemCfg*>(&config);
    }
    QSizeF sizeHint(Qt::SizeHint which, const QSizeF& constraint) const override;
};

} // namespace bv
