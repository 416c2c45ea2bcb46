/*
 * Declares the row-or-column container and two shorthands that differ only in their starting
 * orientation. The base class's setupFromConfig() brings described children in through
 * addChildren(), which passes them to addItem(). Children added by hand enter at addItem()
 * directly.
 */
#pragma once

#include "BVGui/GraphicsLayouts/GraphicsBoxLayoutItemCfg.h"
#include "BVWidgets/GraphicsContainers/GraphicsLayoutItem.h"

#include <QGraphicsLinearLayout>

namespace bv {

/// Lines its children up in a row or a column.
class BV_WIDGETS_EXPORT GraphicsBoxLayoutItem : public GraphicsLayoutItem {
public:
    explicit GraphicsBoxLayoutItem(Orientation orientation = Orientation::Horizontal);

    // The cast holds because the constructor hands the base class a QGraphicsLinearLayout.
    QGraphicsLinearLayout* getLayout() const
    {
        return static_cast<QGraphicsLinearLayout*>(getLayoutWrapper()->layout());
    }

    /// Appends the item with its own alignment.
    void addItem(std::unique_ptr<GraphicsItem> item, int stretch = 0);

protected:
    bool isOwnKind(const GraphicsItemCfg& config) const override
    {
        return dynamic_cast<const GraphicsBoxLayoutItemCfg*>(&config);
    }
    bool addChildren(const GraphicsItemCfg& config) override;

private:
    // Changes the Qt layout only, not the stored description.
    void applyOrientation(Orientation orientation);
};

// Setting it up from a vertical description still turns it into a column.
class BV_WIDGETS_EXPORT GraphicsHBoxLayoutItem : public GraphicsBoxLayoutItem {
public:
    GraphicsHBoxLayoutItem() : GraphicsBoxLayoutItem(Orientation::Horizontal) {}
};

class BV_WIDGETS_EXPORT GraphicsVBoxLayoutItem : public GraphicsBoxLayoutItem {
public:
    GraphicsVBoxLayoutItem() : GraphicsBoxLayoutItem(Orientation::Vertical) {}
};

} // namespace bv
