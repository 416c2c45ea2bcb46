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

    /// A message box grows with its text and cannot scroll, so a long report would push its buttons below the screen.
    /// Once the box is shown, a box too tall for the screen keeps as much of its text as fits and gives the whole text
    /// in its details, which scroll.
    static void keepOnScreen(QMessageBox& box);

    static QMessageBox::StandardButtons convertButtons(const MessageDialogCfg::BasicButtons& buttons);
    static QMessageBox::Icon convertIcon(MessageDialogCfg::BasicIcon icon);
};

} // namespace bv
