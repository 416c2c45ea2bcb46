/*
 * Holds the text, icon, flags and nested children of a tree item as plain values, so that a whole
 * subtree can be put together, copied or moved before items are made from it. Copying a
 * description copies everything below it.
 */
#pragma once

#include "BVGui/Navigation/NavigationTreeItemCfg.h"
#include "BVWidgets/Export.h"

#include <QIcon>
#include <list>

namespace bv {

/// Describes an item of a tree with the items below it.
class BV_WIDGETS_EXPORT TreeWidgetItemInfo {
public:
    using ItemFlags = NavigationTreeItemCfg::ItemFlags;

    TreeWidgetItemInfo() = default;
    explicit TreeWidgetItemInfo(const QString& text, const QIcon& icon = {}, ItemFlags flags = {})
        : m_text(text), m_icon(icon), m_flags(flags)
    {}

    /// Takes the icons for visible objects.
    TreeWidgetItemInfo(const NavigationTreeItemCfg& config);

    const QString& getText() const { return m_text; }
    void setText(const QString& text) { m_text = text; }
    const QIcon& getIcon() const { return m_icon; }
    void setIcon(const QIcon& icon) { m_icon = icon; }
    const ItemFlags& getFlags() const { return m_flags; }
    void setFlags(const ItemFlags& flags) { m_flags = flags; }
    void setFlag(NavigationTreeItemCfg::ItemFlag flag, bool on = true) { m_flags.set(flag, on); }

    const std::list<TreeWidgetItemInfo>& getChildItems() const { return m_children; }
    void setChildItems(std::list<TreeWidgetItemInfo> children) { m_children = std::move(children); }
    void addChildItem(TreeWidgetItemInfo child) { m_children.push_back(std::move(child)); }
    void clearChildItems() { m_children.clear(); }

    /// Returns the new child, to add more below it.
    TreeWidgetItemInfo& addChildItem(const QString& text, const QIcon& icon = {}, ItemFlags flags = {})
    {
        // The reference stays valid while more children are added, since a std::list does not move
        // its elements. It ends with clearChildItems or setChildItems.
        return m_children.emplace_back(text, icon, flags);
    }

private:
    QString m_text;
    QIcon m_icon;
    ItemFlags m_flags;
    // The class contains a list of itself, which std::list allows for a type that is still
    // incomplete.
    std::list<TreeWidgetItemInfo> m_children;
};

} // namespace bv
