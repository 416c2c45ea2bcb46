#pragma once

#include "BVGui/Menus/MenuClickableEntryCfg.h"

#include <cstdint>
#include <string_view>

namespace bv {

class BV_GUI_EXPORT MenuButtonCfg : public MenuClickableEntryCfg {
public:
    /// `Copy` to `Rename` are carried out by the view that showed the menu.
    enum ButtonAction : int32_t {
        NoAction,
        Copy,
        Cut,
        Paste,
        Clear,
        Select,
        SelectAll,
        Rename,
        TriggerButton,
        NotifyOwner,
    };

    static std::string className() { return "MenuButtonCfg"; }
    static std::string toString(ButtonAction action);
    static ButtonAction stringToButtonAction(std::string_view text);

    MenuButtonCfg() = default;
    MenuButtonCfg(std::string name, std::string text, std::string iconPath = {}, ButtonAction action = NotifyOwner)
        : MenuClickableEntryCfg(std::move(name), std::move(text), std::move(iconPath)), m_action(action)
    {}
    explicit MenuButtonCfg(const ConstJsonObject& object) { MenuButtonCfg::setFromJsonObject(object); }

    void addToJsonObject(JsonValue& object, JsonAllocator& allocator) const override;
    void setFromJsonObject(const ConstJsonObject& object) override;
    std::unique_ptr<MenuEntryCfg> createCopy() const override { return std::make_unique<MenuButtonCfg>(*this); }
    std::string getClassName() const override { return className(); }
    bool isEqual(const MenuEntryCfg* other) const override;

    ButtonAction getButtonAction() const { return m_action; }
    MenuButtonCfg& setButtonAction(ButtonAction action);

    const std::string& getTriggerButton() const { return m_triggerButton; }

    /// Makes the entry press a tool-bar button, such as "View/Visibility/Show Selected".
    MenuButtonCfg& setTriggerButton(std::string path);

    bool getHidden() const { return m_hidden; }
    void setHidden(bool hidden) { m_hidden = hidden; }

private:
    friend struct json::FieldTable<MenuButtonCfg>;

    ButtonAction m_action = NotifyOwner;
    std::string m_triggerButton;
    bool m_hidden = false;
};

} // namespace bv
