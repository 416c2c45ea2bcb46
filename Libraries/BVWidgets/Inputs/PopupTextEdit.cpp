#include "BVWidgets/Inputs/PopupTextEdit.h"

#include "BVWidgets/Controls/LineEdit.h"
#include "BVWidgets/Controls/PushButton.h"
#include "BVWidgets/Controls/ToolButton.h"
#include "BVWidgets/Dialogs/Dialog.h"
#include "BVWidgets/Style/IconManager.h"
#include "BVWidgets/TextEditor/TextEditor.h"

#include <QHBoxLayout>
#include <QObject>
#include <QPointer>
#include <QVBoxLayout>
#include <Qt>

namespace bv {

namespace {

TextEditor* fillTextDialog(Dialog& dialog)
{
    dialog.setWindowTitle("Edit Text");
    dialog.setMinimumSize(300, 300);

    auto* editor = new TextEditor(&dialog);
    auto* ok = new PushButton("OK", &dialog);
    ok->setToolTip("Save changes and close editor (Ctrl+S)");
    auto* cancel = new PushButton("Cancel", &dialog);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(&dialog);
    layout->addWidget(editor, 1);
    layout->addLayout(buttons);

    QObject::connect(editor, &TextEditor::saveRequested, &dialog, &Dialog::closeOk);
    QObject::connect(ok, &PushButton::clicked, &dialog, &Dialog::closeOk);
    QObject::connect(cancel, &PushButton::clicked, &dialog, &Dialog::closeCancel);
    return editor;
}

} // namespace

PopupTextEdit::PopupTextEdit(const QString& text, QWidget* parent) : QWidget(parent), m_preview(new LineEdit(this))
{
    m_preview->setReadOnly(true);
    auto* button = new ToolButton(IconManager::getIcon("Button/Edit"), QString(), this);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins({});
    layout->addWidget(m_preview, 1);
    layout->addWidget(button);
    setText(text);

    // Queued, so that the click is over before the dialog opens.
    connect(m_preview, &LineEdit::leftMouseButtonPressed, this, &PopupTextEdit::openEditor, Qt::QueuedConnection);
    connect(button, &ToolButton::clicked, this, &PopupTextEdit::openEditor, Qt::QueuedConnection);
}

void PopupTextEdit::setText(const QString& text)
{
    if (text == m_text)
        return;
    m_text = text;
    m_preview->setText(text.contains('\n') ? text.section('\n', 0, 0) + " ..." : text);
    m_preview->setCursorPosition(0);
    Q_EMIT textChanged(text);
}

QString PopupTextEdit::getPlaceholderText() const
{
    return m_preview->placeholderText();
}

void PopupTextEdit::setPlaceholderText(const QString& text)
{
    m_preview->setPlaceholderText(text);
}

void PopupTextEdit::openEditor()
{
    // A property grid may be rebuilt, and this input deleted, while the dialog is open.
    const QPointer dialog(new Dialog(this));
    TextEditor* editor = fillTextDialog(*dialog);
    editor->setPlainText(m_text);
    editor->setReadOnly(m_readOnly);
    editor->setMaxTextLength(m_maxTextLength);

    const bool accepted = dialog->showDialog() == Dialog::Ok;
    if (!dialog)
        return;
    const QString text = editor->toPlainText();
    delete dialog;
    if (accepted && !m_readOnly)
        setText(text);
}

} // namespace bv
