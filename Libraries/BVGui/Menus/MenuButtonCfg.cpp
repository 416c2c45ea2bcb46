#include "BVGui/Menus/MenuButtonCfg.h"

#include "BVCore/Json/Json.h"
#include "BVGui/Types/EnumNames.h"

namespace bv {

namespace {

using Action = MenuButtonCfg::ButtonAction;

constexpr auto actionNames = makeEnumNames<Action>("Unknown button action", Action::NoAction,
                                                   {
                                                       {Action::NoAction, "No Action"},
                                                       {Action::Copy, "Copy"},
                                                       {Action::Cut, "Cut"},
                                                       {Action::Paste, "Paste"},
                                                       {Action::Clear, "Clear"},
                                                       {Action::Select, "Select"},
                                                       {Action::SelectAll, "Select All"},
                                                       {Action::Rename, "Rename"},
                                                       {Action::TriggerButton, "Trigger Button"},
                                                       {Action::NotifyOwner, "Notify Owner"},
                                                   });

} // namespace

std::string MenuButtonCfg::toString(ButtonAction action)
{
    return actionNames.toText(action);
}

MenuButtonCfg::ButtonAction MenuButtonCfg::stringToButtonAction(std::string_view text)
{
    if (const auto action = actionNames.texts.findValue(text))
        return *action;
    logUnknownText("Unknown button action", text);
    return NotifyOwner;
}

template <>
struct json::FieldTable<MenuButtonCfg> {
    static constexpr std::tuple fields{
        BaseFields<MenuClickableEntryCfg>{},
        ConvertedField{"Action", &MenuButtonCfg::m_action,
                       [](const auto& value) { return MenuButtonCfg::toString(value); },
                       [](const auto& form) { return MenuButtonCfg::stringToButtonAction(form); }},
        Field{"TriggerButton", &MenuButtonCfg::m_triggerButton}, Field{"Hidden", &MenuButtonCfg::m_hidden}};
};

void MenuButtonCfg::addToJsonObject(JsonValue& object, JsonAllocator& allocator) const
{
    json::writeFields({object, allocator}, *this);
}

void MenuButtonCfg::setFromJsonObject(const ConstJsonObject& object)
{
    json::readFields(object, *this);
}

bool MenuButtonCfg::isEqual(const MenuEntryCfg* other) const
{
    const auto* button = dynamic_cast<const MenuButtonCfg*>(other);
    return button && MenuClickableEntryCfg::isEqual(other) && m_action == button->m_action &&
           m_triggerButton == button->m_triggerButton && m_hidden == button->m_hidden;
}

MenuButtonCfg& MenuButtonCfg::setButtonAction(ButtonAction action)
{
    m_action = action;
    return *this;
}

MenuButtonCfg& MenuButtonCfg::setTriggerButton(std::string path)
{
    m_triggerButton = std::move(path);
    return setButtonAction(TriggerButton);
}

} // namespace bv
