/*
 * Offers static calls for prompts, so that callers need neither a window nor the manager object.
 * The calls for errors, information and warnings differ just in their icon. They pass through the
 * showPrompt with separate values to the one with a config, which takes the single instance and
 * hands over to its handler. That handler has to be set before the first prompt.
 */
#pragma once

#include "BVWidgets/Dialogs/MessageBoxHandler.h"

#include <string>

namespace bv {

/// Hands prompts to the process's handler and returns the button that was pressed. Without a handler it logs an error
/// and answers `Cancel`. For the GUI thread only.
class BV_WIDGETS_EXPORT MessageBoxManager {
public:
    using Button = MessageDialogCfg::BasicButton;
    using Buttons = MessageDialogCfg::BasicButtons;

    static MessageBoxManager& instance();

    /// The handler is borrowed. Null removes it.
    void setHandler(MessageBoxHandler* handler) { m_handler = handler; }

    static Button showPrompt(const MessageDialogCfg& config, QWidget* parent = nullptr)
    {
        return instance().forwardPromt(config, parent);
    }
    static Button showPrompt(const std::string& text, const std::string& detailedText, const std::string& title,
                             MessageDialogCfg::BasicIcon icon, const Buttons& buttons, QWidget* parent = nullptr);

    // Offers Ok alone by default, yet without a handler the answer is Cancel, so a caller can get
    // a button that it did not offer.
    static Button showErrorPrompt(const std::string& text, const std::string& detailedText, const std::string& title,
                                  const Buttons& buttons = MessageDialogCfg::Ok, QWidget* parent = nullptr)
    {
        return showPrompt(text, detailedText, title, MessageDialogCfg::Critical, buttons, parent);
    }
    static Button showInfoPrompt(const std::string& text, const std::string& detailedText, const std::string& title,
                                 const Buttons& buttons = MessageDialogCfg::Ok, QWidget* parent = nullptr)
    {
        return showPrompt(text, detailedText, title, MessageDialogCfg::Information, buttons, parent);
    }
    static Button showWarningPrompt(const std::string& text, const std::string& detailedText, const std::string& title,
                                    const Buttons& buttons = MessageDialogCfg::Ok, QWidget* parent = nullptr)
    {
        return showPrompt(text, detailedText, title, MessageDialogCfg::Warning, buttons, parent);
    }

private:
    // Private, so that the object is made in instance and the handler is set in one place.
    MessageBoxManager() = default;

    Button forwardPromt(const MessageDialogCfg& config, QWidget* parent);

    // Not deleted here. Its owner has to keep it alive, or remove it with null before destroying
    // it.
    MessageBoxHandler* m_handler = nullptr;
};

} // namespace bv
