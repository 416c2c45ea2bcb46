/*
 * Lays out one line of text above a row of buttons and closes with Ok once that line holds
 * something.
 */
#include "BVFMC/Dialogs/CommitDialog.h"

#include "BVWidgets/Base/ToolTipHandler.h"
#include "BVWidgets/Controls/Label.h"
#include "BVWidgets/Controls/LineEdit.h"
#include "BVWidgets/Controls/PushButton.h"

#include <QBoxLayout>

namespace bv {

CommitDialog::CommitDialog(QWidget* parent) : Dialog(parent), m_message(new LineEdit(this))
{
    setWindowTitle("Commit Changes");
    setDialogFlags(DialogCfg::NoFlags);
    setMinimumSize(400, 100);
    resize(500, 100);

    m_message->setMaxLength(256);
    auto* messageRow = new QHBoxLayout;
    messageRow->addWidget(new Label("Commit Message:", this));
    messageRow->addWidget(m_message, 1);

    auto* confirm = new PushButton("Confirm", this);
    // Return in the text line triggers the default button, so typing and clicking go through the
    // same check in slotConfirm.
    confirm->setDefault(true);
    connect(confirm, &QPushButton::clicked, this, &CommitDialog::slotConfirm);
    auto* buttonRow = new QHBoxLayout;
    buttonRow->addStretch(1);
    buttonRow->addWidget(confirm);

    auto* rows = new QVBoxLayout(this);
    rows->addLayout(messageRow);
    rows->addLayout(buttonRow);
    generateDefaultButtons({Cancel}, buttonRow);
}

void CommitDialog::slotConfirm()
{
    // A refused confirm only shows the hint at the text line and leaves the dialog open, so the
    // user can go on typing.
    if (m_message->text().isEmpty())
        ToolTipHandler::showToolTip(m_message, "Please enter a commit message.", Alignment::BottomLeft);
    else
        closeOk();
}

} // namespace bv
