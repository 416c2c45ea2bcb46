#include "BVWidgets/TextEditor/TextEditorSearchPopup.h"

#include "BVGui/Types/Alignment.h"
#include "BVWidgets/Controls/LineEdit.h"
#include "BVWidgets/Controls/PushButton.h"
#include "BVWidgets/TextEditor/TextEditor.h"

#include <QCloseEvent>
#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QObject>
#include <QTextCursor>
#include <Qt>
#include <utility>

namespace bv {

TextEditorSearchPopup::TextEditorSearchPopup(TextEditor* editor)
    : OverlayWidgetBase(editor, Alignment::TopRight, {5, 2, 25, 2}), m_editor(editor), m_input(new LineEdit(this))
{
    setObjectName("BV_TextEditSearchPopup");
    setFrameShape(QFrame::StyledPanel);
    setAttribute(Qt::WA_DeleteOnClose);
    setFocusPolicy(Qt::ClickFocus);
    setFocusProxy(m_input);
    setMinimumSize(200, 30);
    setMaximumSize(350, 30);

    m_input->setObjectName("BV_TextEditSearchPopupSearchInput");
    auto* findButton = new PushButton("Find", this);
    findButton->setObjectName("BV_TextEditSearchPopupFindButton");
    auto* closeButton = new PushButton("Close", this);
    closeButton->setObjectName("BV_TextEditSearchPopupCloseButton");

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(1, 1, 1, 1);
    layout->setSpacing(2);
    layout->addWidget(m_input, 1);
    m_input->installEventFilter(this);
    for (PushButton* button : {findButton, closeButton}) {
        layout->addWidget(button);
        button->setAutoDefault(false);
        button->installEventFilter(this);
    }

    connect(m_input, &LineEdit::textChanged, this, &TextEditorSearchPopup::slotTextChanged);
    connect(m_input, &LineEdit::returnPressed, this, &TextEditorSearchPopup::slotFindNext);
    connect(findButton, &PushButton::clicked, this, &TextEditorSearchPopup::slotFindNext);
    connect(closeButton, &PushButton::clicked, this, &TextEditorSearchPopup::close);
    updateOverlayGeometry();
}

void TextEditorSearchPopup::setCurrentText(const QString& text)
{
    m_input->setText(text);
}

void TextEditorSearchPopup::focusInput()
{
    m_input->setInputFocus();
    m_input->activateWindow();
}

bool TextEditorSearchPopup::eventFilter(QObject* object, QEvent* event)
{
    if (isVisible() && event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
        close();
        return true;
    }
    return OverlayWidgetBase::eventFilter(object, event);
}

void TextEditorSearchPopup::closeEvent(QCloseEvent* event)
{
    setOverlayHidden(true);
    Q_EMIT popupClosing();
    OverlayWidgetBase::closeEvent(event);
}

void TextEditorSearchPopup::slotTextChanged()
{
    // Every key searches from the same start, so that the match grows in place.
    const int start = m_index;
    slotFindNext();
    m_index = start;
}

void TextEditorSearchPopup::slotFindNext()
{
    QTextCursor match = m_editor->document()->find(m_input->text(), m_index);
    if (match.isNull() && std::exchange(m_index, 0) > 0)
        match = m_editor->document()->find(m_input->text(), 0);
    if (match.isNull())
        return;
    m_index = match.position();
    m_editor->setTextCursor(match);
    m_editor->ensureCursorVisible();
}

} // namespace bv
