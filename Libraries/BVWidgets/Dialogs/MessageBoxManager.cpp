/*
 * Brings each prompt to the one handler of the process. Separate values are first packed into a
 * config, so both forms of showPrompt end in forwardPromt.
 */
#include "BVWidgets/Dialogs/MessageBoxManager.h"

#include "BVCore/Logging/Log.h"

namespace bv {

MessageBoxManager& MessageBoxManager::instance()
{
    static MessageBoxManager manager;
    return manager;
}

MessageBoxManager::Button MessageBoxManager::showPrompt(const std::string& text, const std::string& detailedText,
                                                        const std::string& title, MessageDialogCfg::BasicIcon icon,
                                                        const Buttons& buttons, QWidget* parent)
{
    MessageDialogCfg config;
    config.setText(text);
    config.setDetailedText(detailedText);
    config.setTitle(title);
    config.setIcon(icon);
    config.setButtons(buttons);
    return showPrompt(config, parent);
}

// The handler decides how the prompt looks and what is returned. The parent is passed on as it is,
// and may be null.
MessageBoxManager::Button MessageBoxManager::forwardPromt(const MessageDialogCfg& config, QWidget* parent)
{
    if (m_handler)
        return m_handler->showPrompt(config, parent);
    BV_LOG_ERROR("No message box handler set");
    return MessageDialogCfg::Cancel;
}

} // namespace bv
