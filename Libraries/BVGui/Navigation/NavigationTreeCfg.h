/*
 * Holds the root items of a tree view and the flags for the whole tree, and makes both
 * serialisable. Items are kept by value, so each root owns the subtree below it. Merging is left
 * to the item class, whose private fold() is open to this class as a friend.
 */
#pragma once

#include "BVGui/Navigation/NavigationTreeItemCfg.h"

#include <string_view>

namespace bv {

/// The content of a tree view.
class BV_GUI_EXPORT NavigationTreeCfg : public Serializable {
public:
    // The values are bits to be combined, so a new flag needs a bit of its own and a text in the
    // source file's table.
    enum TreeFlag : uint64_t { None = 0, ItemsDefaultExpanded = 0x1 };
    using TreeFlags = Flags<TreeFlag>;

    static std::string toString(TreeFlag flag);
    static TreeFlag stringToFlag(std::string_view text);

    void addToJsonObject(JsonValue& object, JsonAllocator& allocator) const override;
    void setFromJsonObject(const ConstJsonObject& object) override;

    TreeFlags flags() const { return m_flags; }
    void setFlags(TreeFlags flags) { m_flags = flags; }
    void setFlag(TreeFlag flag, bool on = true) { m_flags.set(flag, on); }

    const NavigationTreeItemCfg::Items& rootItems() const { return m_rootItems; }
    void setRootItems(NavigationTreeItemCfg::Items items) { m_rootItems = std::move(items); }
    // Moving an item does not carry its parent along, so it arrives without one, which itemPath()
    // takes as the mark of a root.
    void addRootItem(NavigationTreeItemCfg item) { m_rootItems.push_back(std::move(item)); }

    /// Merges root items of equal text into the first of them.
    void mergeItems() { NavigationTreeItemCfg::fold(m_rootItems, {}); }

private:
    friend struct json::FieldTable<NavigationTreeCfg>;

    TreeFlags m_flags;
    NavigationTreeItemCfg::Items m_rootItems;
};

} // namespace bv
