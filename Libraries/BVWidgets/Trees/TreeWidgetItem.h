#pragma once

#include "BVGui/Navigation/NavigationTreeItemCfg.h"
#include "BVWidgets/Export.h"
#include "BVWidgets/Trees/TreeWidgetItemInfo.h"

#include <QTreeWidgetItem>

namespace bv {

/// A tree item with navigation flags, which are apart from Qt's item flags.
class BV_WIDGETS_EXPORT TreeWidgetItem : public QTreeWidgetItem {
public:
    using ItemFlags = NavigationTreeItemCfg::ItemFlags;

    explicit TreeWidgetItem(int type = Type) : QTreeWidgetItem(type) {}

    /// With all the children of the description.
    explicit TreeWidgetItem(const TreeWidgetItemInfo& info, int type = Type);

    const ItemFlags& getNavigationItemFlags() const { return m_navigationFlags; }
    void setNavigationItemFlags(const ItemFlags& flags) { m_navigationFlags = flags; }
    void setNavigationItemFlag(NavigationTreeItemCfg::ItemFlag flag, bool on = true)
    {
        m_navigationFlags.set(flag, on);
    }

    QString getTreeWidgetItemPath(char delimiter = '/', int column = 0) const;

    /// The path starts below this item.
    bool hasChild(const QString& path, char delimiter = '/', int column = 0) const;

    /// At any depth, like isChildOf.
    bool hasChild(const QTreeWidgetItem* item) const;
    bool hasDirectChild(const QString& text, int column = 0) const;
    bool hasDirectChild(const QTreeWidgetItem* item) const { return item && item->parent() == this; }
    bool isChildOf(const QTreeWidgetItem* item) const;
    bool isDirectChildOf(const QTreeWidgetItem* item) const { return parent() == item; }

    void expandAllParents(bool expandSelf = false);

    /// The chain from the top-level item down to this one, without its children, for adding to another tree.
    TreeWidgetItemInfo getFullInfo() const;

private:
    ItemFlags m_navigationFlags;
};

} // namespace bv
