#pragma once

#include "BVWidgets/Export.h"
#include "BVWidgets/Menus/MenuRequestWidgetEvent.h"

class QTreeWidget;
class QTreeWidgetItem;

namespace bv {

/// A request for the menu of a tree's item, at a position in the tree's viewport.
class BV_WIDGETS_EXPORT NavigationMenuRequestEvent : public MenuRequestWidgetEvent {
public:
    using MenuRequestWidgetEvent::MenuRequestWidgetEvent;

    std::unique_ptr<MenuRequestData> createRequestData(const MenuManagerHandler* handler) const override;

    QTreeWidget* getTreeWidget() const;

    /// Null over empty space.
    QTreeWidgetItem* getItem() const { return getItemAt(getPosition()); }
    QTreeWidgetItem* getItemAt(const QPoint& position) const;
};

} // namespace bv
