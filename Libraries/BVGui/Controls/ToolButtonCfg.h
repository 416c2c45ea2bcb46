#pragma once

#include "BVGui/Controls/WidgetBaseCfg.h"
#include "BVGui/Menus/MenuCfg.h"

namespace bv {

class BV_GUI_EXPORT ToolButtonCfg : public WidgetBaseCfg {
public:
    static std::string getToolButtonCfgTypeString() { return "ToolButtonCfg"; }

    ToolButtonCfg() = default;
    ToolButtonCfg(std::string name, std::string text, std::string iconPath = {}, MenuCfg menu = {})
        : WidgetBaseCfg(std::move(name)), m_text(std::move(text)), m_iconPath(std::move(iconPath)),
          m_menu(std::move(menu))
    {}

    void addToJsonObject(JsonValue& object, JsonAllocator& allocator) const override;
    void setFromJsonObject(const ConstJsonObject& object) override;
    std::string getWidgetBaseTypeString() const override { return getToolButtonCfgTypeString(); }

    const std::string& getText() const { return m_text; }
    void setText(std::string text) { m_text = std::move(text); }

    /// "Folder/Name". An icon without a folder lies in "Default".
    const std::string& getIconPath() const { return m_iconPath; }
    void setIconPath(std::string iconPath) { m_iconPath = std::move(iconPath); }

    const std::string& getKeySequence() const { return m_keySequence; }
    void setKeySequence(std::string keySequence) { m_keySequence = std::move(keySequence); }
    const MenuCfg& getMenu() const { return m_menu; }
    void setMenu(MenuCfg menu) { m_menu = std::move(menu); }

private:
    friend struct json::FieldTable<ToolButtonCfg>;

    std::string m_text;
    std::string m_iconPath;
    std::string m_keySequence;
    MenuCfg m_menu;
};

} // namespace bv
