#pragma once

#include "BVGui/Navigation/NavigationTreeItemIcon.h"
#include "BVSystem/Types/Flags.h"

#include <list>
#include <vector>

namespace bv {

/// An item of a tree view with the items below it. Children know their parent; a copy starts without one.
class BV_GUI_EXPORT NavigationTreeItemCfg : public Serializable {
public:
    enum ItemFlag : uint64_t {
        RemoveItemWhenEmpty = 0x1, ///< Leaves a selection together with its last child.
        ItemMayBeAdded = 0x2,      ///< Can be moved into a selection.
    };
    using ItemFlags = Flags<ItemFlag>;
    using Items = std::list<NavigationTreeItemCfg>;
    friend BV_FLAG_OPERATORS(ItemFlag)

    NavigationTreeItemCfg() = default;
    explicit NavigationTreeItemCfg(std::string text, ItemFlags flags = {}) : m_text(std::move(text)), m_flags(flags) {}
    NavigationTreeItemCfg(std::string text, const std::string& iconPath, ItemFlags flags = {});
    NavigationTreeItemCfg(std::string text, const std::string& iconPath, Items children, ItemFlags flags = {});
    NavigationTreeItemCfg(const NavigationTreeItemCfg& other);
    NavigationTreeItemCfg(NavigationTreeItemCfg&& other) noexcept;

    /// The item keeps its own parent.
    NavigationTreeItemCfg& operator=(NavigationTreeItemCfg other) noexcept;

    void addToJsonObject(JsonValue& object, JsonAllocator& allocator) const override;
    void setFromJsonObject(const ConstJsonObject& object) override;

    /// Folds children of equal text into the first of them. If the other item has the same text, its children are
    /// merged in likewise. Flags and icons stay those of the first.
    void merge(const NavigationTreeItemCfg& other);

    /// Drops the branches in which no item has one of the flags. Returns whether this item is still worth keeping.
    bool filter(ItemFlags flags);

    /// The texts from the root down to this item, followed by the suffix.
    std::string itemPath(char delimiter = '/', const std::string& suffix = {}) const;

    const std::string& getText() const { return m_text; }
    void setText(std::string text) { m_text = std::move(text); }

    const NavigationTreeItemIcon& getIcon() const { return m_icon; }
    void setIcon(NavigationTreeItemIcon icon) { m_icon = std::move(icon); }
    const std::string& getVisibleIconPath() const { return m_icon.getVisibleIcon(); }
    void setVisibleIconPath(std::string path) { m_icon.setVisibleIcon(std::move(path)); }
    const std::string& getHiddenIconPath() const { return m_icon.getHiddenIcon(); }
    void setHiddenIconPath(std::string path) { m_icon.setHiddenIcon(std::move(path)); }

    ItemFlags getFlags() const { return m_flags; }
    void setFlags(ItemFlags flags) { m_flags = flags; }
    void setFlag(ItemFlag flag, bool on = true) { m_flags.set(flag, on); }

    const Items& getChildItems() const { return m_children; }
    void setChildItems(Items children);
    void addChildItem(NavigationTreeItemCfg child);

protected:
    NavigationTreeItemCfg* parentNavigationTreeItem() const { return m_parent; }
    void setParentNavigationTreeItem(NavigationTreeItemCfg* parent) { m_parent = parent; }

private:
    friend struct json::FieldTable<NavigationTreeItemCfg>;

    friend class NavigationTreeCfg;
    using Sources = std::vector<const NavigationTreeItemCfg*>;

    /// Leaves one item for each text among `items` and `additions`, into which all of that text are merged.
    static void fold(Items& items, const Sources& additions);
    void mergeNamesakes(const Sources& namesakes);
    void linkChildren();

    NavigationTreeItemCfg* m_parent = nullptr;
    std::string m_text;
    NavigationTreeItemIcon m_icon;
    Items m_children;
    ItemFlags m_flags;
};

} // namespace bv
