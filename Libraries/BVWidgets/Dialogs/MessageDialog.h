#pragma once

#include "BVGui/Dialogs/MessageDialogCfg.h"
#include "BVWidgets/Export.h"

#include <QMessageBox>

namespace bv {

/// Shows a described message box.
class BV_WIDGETS_EXPORT MessageDialog {
public:
    MessageDialog() = delete;

    /// Returns the button that was pressed, or `Cancel` when there was none.
    static MessageDialogCfg::BasicButton showDialog(const MessageDialogCfg& config, QWidget* parent = nullptr);

    static QMessageBox::StandardButtons convertButtons(const MessageDialogCfg::BasicButtons& buttons);
    static QMessageBox::Icon convertIcon(MessageDialogCfg::BasicIcon icon);
};

} // namespace bv
