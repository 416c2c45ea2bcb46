#pragma once

#include "BVGui/Controls/ToolButtonCfg.h"

namespace bv {

/// A button together with its place in the client's ribbon. The setters can be chained.
class BV_GUI_EXPORT ToolBarButtonCfg : public Serializable {
public:
    ToolBarButtonCfg() = default;

    /// The name is also the button's text.
    ToolBarButtonCfg(std::string page, std::string group, const std::string& name, std::string iconPath);
    ToolBarButtonCfg(std::string page, std::string group, std::string subGroup, const std::string& name,
                     std::string iconPath);

    ToolBarButtonCfg(std::string page, std::string group, ToolButtonCfg button);
    ToolBarButtonCfg(std::string page, std::string group, std::string subGroup, ToolButtonCfg button);

    void addToJsonObject(JsonValue& object, JsonAllocator& allocator) const override;
    void setFromJsonObject(const ConstJsonObject& object) override;

    /// "Page:Group:Name" or "Page:Group:Subgroup:Name", by which the button is known everywhere else.
    std::string getFullPath() const;

    const std::string& getPage() const { return m_page; }
    const std::string& getGroup() const { return m_group; }
    const std::string& getSubGroup() const { return m_subGroup; }
    const ToolButtonCfg& getButton() const { return m_button; }
    const std::string& getButtonName() const { return m_button.getName(); }
    const std::string& getButtonText() const { return m_button.getText(); }
    const std::string& getButtonIconPath() const { return m_button.getIconPath(); }
    const std::string& getButtonToolTip() const { return m_button.getToolTip(); }
    const std::string& getButtonKeySequence() const { return m_button.getKeySequence(); }
    LockTypes getButtonLockFlags() const { return m_button.getLockFlags(); }
    const MenuCfg& getButtonMenu() const { return m_button.getMenu(); }

    ToolBarButtonCfg& setPage(std::string page);
    ToolBarButtonCfg& setGroup(std::string group);
    ToolBarButtonCfg& setSubGroup(std::string subGroup);
    ToolBarButtonCfg& setButton(ToolButtonCfg button);
    ToolBarButtonCfg& setButtonName(std::string name);
    ToolBarButtonCfg& setButtonText(std::string text);
    ToolBarButtonCfg& setButtonIconPath(std::string iconPath);
    ToolBarButtonCfg& setButtonToolTip(std::string toolTip);
    ToolBarButtonCfg& setButtonKeySequence(std::string keySequence);
    ToolBarButtonCfg& setButtonLockFlag(LockType type, bool on = true);
    ToolBarButtonCfg& setButtonLockFlags(LockTypes types);
    ToolBarButtonCfg& setButtonMenu(MenuCfg menu);

private:
    friend struct json::FieldTable<ToolBarButtonCfg>;

    std::string m_page;
    std::string m_group;
    std::string m_subGroup;
    ToolButtonCfg m_button;
};

} // namespace bv
