/*
 * Holds the values that a clickable entry shows and is found by, with plain accessors and no
 * change tracking. It leaves createCopy() and getClassName() to the derived kinds and so stays
 * abstract. A derived kind that overrides the JSON methods has to bring in these fields as well,
 * or they are lost on the way.
 */
#pragma once

#include "BVGui/Menus/MenuEntryCfg.h"

namespace bv {

/// What buttons and menus have in common.
class BV_GUI_EXPORT MenuClickableEntryCfg : public MenuEntryCfg {
public:
    MenuClickableEntryCfg() = default;
    MenuClickableEntryCfg(std::string name, std::string text, std::string iconPath = {})
        : m_name(std::move(name)), m_text(std::move(text)), m_iconPath(std::move(iconPath))
    {}

    void addToJsonObject(JsonValue& object, JsonAllocator& allocator) const override;
    void setFromJsonObject(const ConstJsonObject& object) override;
    // Compares only the members held here, not the concrete class; a derived kind has to check its
    // own type and further members itself.
    bool isEqual(const MenuEntryCfg* other) const override;

    /// Identifies the entry; the text is what is shown.
    const std::string& getName() const { return m_name; }
    void setName(std::string name) { m_name = std::move(name); }
    const std::string& getText() const { return m_text; }
    void setText(std::string text) { m_text = std::move(text); }
    const std::string& getIconPath() const { return m_iconPath; }
    void setIconPath(std::string iconPath) { m_iconPath = std::move(iconPath); }
    const std::string& getToolTip() const { return m_toolTip; }
    void setToolTip(std::string toolTip) { m_toolTip = std::move(toolTip); }
    bool getEnabled() const { return m_enabled; }
    void setEnabled(bool enabled) { m_enabled = enabled; }

private:
    // The field table names private members by pointer.
    friend struct json::FieldTable<MenuClickableEntryCfg>;

    std::string m_name;
    std::string m_text;
    std::string m_iconPath;
    std::string m_toolTip;
    bool m_enabled = true;
};

} // namespace bv
