#pragma once

#include "BVGui/Dialogs/MessageDialogCfg.h"
#include "BVWidgets/Export.h"

class QWidget;

namespace bv {

/// Shows the prompts of code that has no window of its own.
class BV_WIDGETS_EXPORT MessageBoxHandler {
public:
    virtual ~MessageBoxHandler() = default;

    /// Returns the button that was pressed. The parent may be null.
    virtual MessageDialogCfg::BasicButton showPrompt(const MessageDialogCfg& config, QWidget* parent) = 0;
};

} // namespace bv
