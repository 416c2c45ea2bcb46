#pragma once

#include "BVGui/Menus/MenuButtonCfg.h"

#include <list>

namespace bv {

/// A menu or a sub-menu. It owns its entries, and copies are deep.
class BV_GUI_EXPORT MenuCfg : public MenuClickableEntryCfg {
public:
    using Entries = std::list<std::unique_ptr<MenuEntryCfg>>;

    static std::string className() { return "MenuCfg"; }

    using MenuClickableEntryCfg::MenuClickableEntryCfg;
    MenuCfg() = default;
    explicit MenuCfg(const ConstJsonObject& object) { MenuCfg::setFromJsonObject(object); }
    MenuCfg(const MenuCfg& other);
    MenuCfg(MenuCfg&&) = default;
    MenuCfg& operator=(const MenuCfg& other) { return *this = MenuCfg(other); }
    MenuCfg& operator=(MenuCfg&&) = default;

    void addToJsonObject(JsonValue& object, JsonAllocator& allocator) const override;
    void setFromJsonObject(const ConstJsonObject& object) override;
    std::unique_ptr<MenuEntryCfg> createCopy() const override { return std::make_unique<MenuCfg>(*this); }
    std::string getClassName() const override { return className(); }

    /// Not symmetric: the other menu may hold further entries, in any order.
    bool isEqual(const MenuEntryCfg* other) const override;

    void add(std::unique_ptr<MenuEntryCfg> entry) { m_entries.push_back(std::move(entry)); }
    MenuButtonCfg* addButton(std::string name, std::string text, std::string iconPath = {},
                             MenuButtonCfg::ButtonAction action = MenuButtonCfg::NotifyOwner);
    MenuCfg* addMenu(std::string name, std::string text, std::string iconPath = {});
    void addSeparator();

    const Entries& getEntries() const { return m_entries; }
    void setEntries(Entries entries) { m_entries = std::move(entries); }

    /// Every entry of the tree, each sub-menu followed by its own.
    std::list<MenuEntryCfg*> getAllEntries() const;

    /// The first button of that name, depth first, or null.
    MenuButtonCfg* findMenuButton(std::string_view name) const;

    /// Whether the tree holds no button.
    bool isEmpty() const;

    /// This menu with only the entries that the other has too. Sub-menus are kept whole or not at all.
    MenuCfg intersect(const MenuCfg& other) const;

private:
    friend struct json::FieldTable<MenuCfg>;

    bool contains(const MenuEntryCfg& entry) const;

    Entries m_entries;
};

} // namespace bv
