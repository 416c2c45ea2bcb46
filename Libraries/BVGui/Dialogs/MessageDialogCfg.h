/*
 * Describes a message box on top of the common dialog settings, with its texts, an icon and a set
 * of buttons. The setters fill it and the JSON methods carry it to the client. The answer names a
 * button by text, which stringToButton() turns back into a BasicButton.
 */
#pragma once

#include "BVGui/Dialogs/DialogCfg.h"

#include <list>
#include <string_view>

namespace bv {

/// A message box. The client reports the chosen button by its text.
class BV_GUI_EXPORT MessageDialogCfg : public DialogCfg {
public:
    // Each button has a bit of its own, so one BasicButtons value holds a whole set: Yes | No is
    // 0x10 | 0x40 = 0x50. A new button must take an unused bit, the next being 0x40000.
    enum BasicButton : uint64_t {
        NoButton = 0,
        Ok = 0x1,
        Save = 0x2,
        SaveAll = 0x4,
        Open = 0x8,
        Yes = 0x10,
        YesToAll = 0x20,
        No = 0x40,
        NoToAll = 0x80,
        Abort = 0x100,
        Retry = 0x200,
        Ignore = 0x400,
        Close = 0x800,
        Cancel = 0x1000,
        Discard = 0x2000,
        Help = 0x4000,
        Apply = 0x8000,
        Reset = 0x10000,
        RestoreDefaults = 0x20000,
    };
    using BasicButtons = Flags<BasicButton>;
    friend BV_FLAG_OPERATORS(BasicButton)

    enum BasicIcon : int32_t { NoIcon, Information, Question, Warning, Critical };

    static std::string toString(BasicButton button);
    static BasicButton stringToButton(std::string_view text);
    static std::list<std::string> toStringList(BasicButtons buttons);
    static BasicButtons stringListToButtons(const std::list<std::string>& texts);
    static std::string iconToString(BasicIcon icon);
    static BasicIcon stringToIcon(std::string_view text);

    MessageDialogCfg() = default;

    void addToJsonObject(JsonValue& object, JsonAllocator& allocator) const override;
    void setFromJsonObject(const ConstJsonObject& object) override;

    const std::string& getText() const { return m_text; }
    void setText(std::string text) { m_text = std::move(text); }

    /// Shown on request.
    const std::string& getDetailedText() const { return m_detailedText; }
    void setDetailedText(std::string detailedText) { m_detailedText = std::move(detailedText); }

    BasicIcon getIcon() const { return m_icon; }
    void setIcon(BasicIcon icon) { m_icon = icon; }
    BasicButtons getButtons() const { return m_buttons; }
    // Replaces the whole set, including the default Ok.
    void setButtons(BasicButtons buttons) { m_buttons = buttons; }
    // Adds or removes one button and keeps the rest: on a new dialog, setButton(Cancel) gives Ok
    // and Cancel. Call setButton(Ok, false) to drop Ok.
    void setButton(BasicButton button, bool on = true) { m_buttons.set(button, on); }

private:
    friend struct json::FieldTable<MessageDialogCfg>;

    std::string m_text;
    std::string m_detailedText;
    BasicButtons m_buttons = Ok;
    BasicIcon m_icon = NoIcon;
};

} // namespace bv
