#include "BVGui/Controls/ToolBarButtonCfg.h"

#include "BVCore/Json/Json.h"

namespace bv {

ToolBarButtonCfg::ToolBarButtonCfg(std::string page, std::string group, const std::string& name, std::string iconPath)
    : ToolBarButtonCfg(std::move(page), std::move(group), ToolButtonCfg(name, name, std::move(iconPath)))
{}

ToolBarButtonCfg::ToolBarButtonCfg(std::string page, std::string group, std::string subGroup, const std::string& name,
                                   std::string iconPath)
    : ToolBarButtonCfg(std::move(page), std::move(group), std::move(subGroup),
                       ToolButtonCfg(name, name, std::move(iconPath)))
{}

ToolBarButtonCfg::ToolBarButtonCfg(std::string page, std::string group, ToolButtonCfg button)
    : ToolBarButtonCfg(std::move(page), std::move(group), std::string(), std::move(button))
{}

ToolBarButtonCfg::ToolBarButtonCfg(std::string page, std::string group, std::string subGroup, ToolButtonCfg button)
    : m_page(std::move(page)), m_group(std::move(group)), m_subGroup(std::move(subGroup)), m_button(std::move(button))
{}

template <>
struct json::FieldTable<ToolBarButtonCfg> {
    static constexpr std::tuple fields{
        Field{"Page", &ToolBarButtonCfg::m_page}, Field{"Group", &ToolBarButtonCfg::m_group},
        Field{"SubGroup", &ToolBarButtonCfg::m_subGroup}, Field{"Button", &ToolBarButtonCfg::m_button}};
};

void ToolBarButtonCfg::addToJsonObject(JsonValue& object, JsonAllocator& allocator) const
{
    json::writeFields({object, allocator}, *this);
}

void ToolBarButtonCfg::setFromJsonObject(const ConstJsonObject& object)
{
    json::readFields(object, *this);
}

std::string ToolBarButtonCfg::getFullPath() const
{
    return m_page + ":" + m_group + (m_subGroup.empty() ? "" : ":" + m_subGroup) + ":" + getButtonName();
}

ToolBarButtonCfg& ToolBarButtonCfg::setPage(std::string page)
{
    m_page = std::move(page);
    return *this;
}

ToolBarButtonCfg& ToolBarButtonCfg::setGroup(std::string group)
{
    m_group = std::move(group);
    return *this;
}

ToolBarButtonCfg& ToolBarButtonCfg::setSubGroup(std::string subGroup)
{
    m_subGroup = std::move(subGroup);
    return *this;
}

ToolBarButtonCfg& ToolBarButtonCfg::setButton(ToolButtonCfg button)
{
    m_button = std::move(button);
    return *this;
}

ToolBarButtonCfg& ToolBarButtonCfg::setButtonName(std::string name)
{
    m_button.setName(std::move(name));
    return *this;
}

ToolBarButtonCfg& ToolBarButtonCfg::setButtonText(std::string text)
{
    m_button.setText(std::move(text));
    return *this;
}

ToolBarButtonCfg& ToolBarButtonCfg::setButtonIconPath(std::string iconPath)
{
    m_button.setIconPath(std::move(iconPath));
    return *this;
}

ToolBarButtonCfg& ToolBarButtonCfg::setButtonToolTip(std::string toolTip)
{
    m_button.setToolTip(std::move(toolTip));
    return *this;
}

ToolBarButtonCfg& ToolBarButtonCfg::setButtonKeySequence(std::string keySequence)
{
    m_button.setKeySequence(std::move(keySequence));
    return *this;
}

ToolBarButtonCfg& ToolBarButtonCfg::setButtonLockFlag(LockType type, bool on)
{
    m_button.setLockFlag(type, on);
    return *this;
}

ToolBarButtonCfg& ToolBarButtonCfg::setButtonLockFlags(LockTypes types)
{
    m_button.setLockFlags(types);
    return *this;
}

ToolBarButtonCfg& ToolBarButtonCfg::setButtonMenu(MenuCfg menu)
{
    m_button.setMenu(std::move(menu));
    return *this;
}

} // namespace bv
