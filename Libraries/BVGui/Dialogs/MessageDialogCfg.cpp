/*
 * Converts message dialogs to and from JSON and translates their buttons and icons to and from
 * text. Two constant tables pair the enumerators with their names. The static conversion methods
 * look values up there, and the field table calls those methods for "Icon" and "Buttons". Buttons
 * therefore travel as a list of names, not as a number like the dialog flags.
 */
#include "BVGui/Dialogs/MessageDialogCfg.h"

#include "BVCore/Json/Json.h"
#include "BVGui/Types/EnumNames.h"

namespace bv {

namespace {

using Button = MessageDialogCfg::BasicButton;
using Icon = MessageDialogCfg::BasicIcon;

// These texts are what the JSON holds and what the client reports for the chosen button, so
// renaming one breaks the exchange with a client that still uses the old text. A new BasicButton
// needs a row here to get a name of its own.
constexpr auto buttonNames = makeEnumNames<Button>("Unknown button", Button::NoButton,
                                                   {
                                                       {Button::NoButton, "<null>"},
                                                       {Button::Ok, "Ok"},
                                                       {Button::Save, "Save"},
                                                       {Button::SaveAll, "SaveAll"},
                                                       {Button::Open, "Open"},
                                                       {Button::Yes, "Yes"},
                                                       {Button::YesToAll, "YesToAll"},
                                                       {Button::No, "No"},
                                                       {Button::NoToAll, "NoToAll"},
                                                       {Button::Abort, "Abort"},
                                                       {Button::Retry, "Retry"},
                                                       {Button::Ignore, "Ignore"},
                                                       {Button::Close, "Close"},
                                                       {Button::Cancel, "Cancel"},
                                                       {Button::Discard, "Discard"},
                                                       {Button::Help, "Help"},
                                                       {Button::Apply, "Apply"},
                                                       {Button::Reset, "Reset"},
                                                       {Button::RestoreDefaults, "RestoreDefaults"},
                                                   });

// These texts go into the JSON under "Icon", so the numbers of BasicIcon may change but the texts
// may not. A new icon needs a row here.
constexpr auto iconNames = makeEnumNames<Icon>("Unknown icon", Icon::NoIcon,
                                               {
                                                   {Icon::NoIcon, "NoIcon"},
                                                   {Icon::Information, "Information"},
                                                   {Icon::Question, "Question"},
                                                   {Icon::Warning, "Warning"},
                                                   {Icon::Critical, "Critical"},
                                               });

} // namespace

std::string MessageDialogCfg::toString(BasicButton button)
{
    return buttonNames.toText(button);
}

MessageDialogCfg::BasicButton MessageDialogCfg::stringToButton(std::string_view text)
{
    return buttonNames.toValue(text);
}

std::list<std::string> MessageDialogCfg::toStringList(BasicButtons buttons)
{
    // Uses the same table as toString(), so both give a button the same name: the set 0x1001 is
    // listed as "Ok" and "Cancel".
    return listTexts(buttonNames.texts, buttons);
}

MessageDialogCfg::BasicButtons MessageDialogCfg::stringListToButtons(const std::list<std::string>& texts)
{
    // The set is built up by or-ing: "Ok" and "Cancel" give 0x1 | 0x1000 = 0x1001. The order of
    // the texts and repeated texts make no difference, and an empty list gives no buttons.
    BasicButtons buttons;
    for (const std::string& text : texts)
        buttons |= stringToButton(text);
    return buttons;
}

std::string MessageDialogCfg::iconToString(BasicIcon icon)
{
    return iconNames.toText(icon);
}

MessageDialogCfg::BasicIcon MessageDialogCfg::stringToIcon(std::string_view text)
{
    return iconNames.toValue(text);
}

template <>
struct json::FieldTable<MessageDialogCfg> {
    // The common settings come in through BaseFields<DialogCfg>; without it a message box would
    // lose its name, title, flags and sizes on the way, and the client's answer needs the name.
    static constexpr std::tuple fields{
        BaseFields<DialogCfg>{}, Field{"Text", &MessageDialogCfg::m_text},
        Field{"Detailed", &MessageDialogCfg::m_detailedText},
        ConvertedField{"Icon", &MessageDialogCfg::m_icon,
                       [](const auto& value) { return MessageDialogCfg::iconToString(value); },
                       [](const auto& form) { return MessageDialogCfg::stringToIcon(form); }},
        ConvertedField{"Buttons", &MessageDialogCfg::m_buttons,
                       [](const auto& value) { return MessageDialogCfg::toStringList(value); },
                       [](const auto& form) { return MessageDialogCfg::stringListToButtons(form); }}};
};

void MessageDialogCfg::addToJsonObject(JsonValue& object, JsonAllocator& allocator) const
{
    json::writeFields({object, allocator}, *this);
}

// The buttons read replace the default Ok instead of adding to it, since stringListToButtons()
// starts from an empty set.
void MessageDialogCfg::setFromJsonObject(const ConstJsonObject& object)
{
    json::readFields(object, *this);
}

} // namespace bv
