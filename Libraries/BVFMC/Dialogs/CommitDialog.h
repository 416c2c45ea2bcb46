#pragma once

#include "BVWidgets/Dialogs/Dialog.h"

namespace bv {

class LineEdit;

/// Asks for a commit message, which must not be empty.
class CommitDialog : public Dialog {
public:
    explicit CommitDialog(QWidget* parent);

private:
    void slotConfirm();

    LineEdit* m_message;
};

} // namespace bv
