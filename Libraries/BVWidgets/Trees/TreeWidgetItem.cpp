/*
 * Builds tree items from nested descriptions and turns an item back into one. The constructor
 * recurses down the children of a description, while getFullInfo climbs the parents and so brings
 * back a single line of the tree. Questions about ancestry by pointer go through descendsFrom,
 * those by text through followTreePath.
 */
#include "BVWidgets/Trees/TreeWidgetItem.h"

#include "BVWidgets/Trees/TreePaths.h"

namespace bv {

namespace {

// Climbs one parent with each call. An item is not its own descendant, and a null item or ancestor
// gives false.
bool descendsFrom(const QTreeWidgetItem* item, const QTreeWidgetItem* ancestor)
{
    return item && item->parent() && (item->parent() == ancestor || descendsFrom(item->parent(), ancestor));
}

TreeWidgetItemInfo describeAlone(const QTreeWidgetItem& item)
{
    TreeWidgetItemInfo info(item.text(0), item.icon(0));
    if (const auto* flagged = dynamic_cast<const TreeWidgetItem*>(&item))
        info.setFlags(flagged->getNavigationItemFlags());
    return info;
}

} // namespace

TreeWidgetItem::TreeWidgetItem(const TreeWidgetItemInfo& info, int type)
    : QTreeWidgetItem(type), m_navigationFlags(info.getFlags())
{
    setText(0, info.getText());
    if (!info.getIcon().isNull())
        setIcon(0, info.getIcon());
    for (const TreeWidgetItemInfo& child : info.getChildItems())
        addChild(new TreeWidgetItem(child));
}

QString TreeWidgetItem::getTreeWidgetItemPath(char delimiter, int column) const
{
    return buildTreePath(this, delimiter, column);
}

bool TreeWidgetItem::hasChild(const QString& path, char delimiter, int column) const
{
    return followTreePath(this, splitTreePath(path, delimiter), column);
}

bool TreeWidgetItem::hasChild(const QTreeWidgetItem* item) const
{
    return descendsFrom(item, this);
}

bool TreeWidgetItem::hasDirectChild(const QString& text, int column) const
{
    // The text is one step of the path as it stands, so a delimiter within it does not split it.
    return followTreePath(this, {text}, column);
}

bool TreeWidgetItem::isChildOf(const QTreeWidgetItem* item) const
{
    return descendsFrom(this, item);
}

void TreeWidgetItem::expandAllParents(bool expandSelf)
{
    for (QTreeWidgetItem* item = expandSelf ? this : parent(); item; item = item->parent())
        item->setExpanded(true);
}

TreeWidgetItemInfo TreeWidgetItem::getFullInfo() const
{
    TreeWidgetItemInfo chain = describeAlone(*this);
    // Wraps the chain from the inside out: for Leaf in Folder in Root it is Leaf, then Folder with
    // Leaf, then Root with both.
    for (const QTreeWidgetItem* ancestor = parent(); ancestor; ancestor = ancestor->parent()) {
        TreeWidgetItemInfo outer = describeAlone(*ancestor);
        outer.addChildItem(std::move(chain));
        chain = std::move(outer);
    }
    return chain;
}

} // namespace bv
