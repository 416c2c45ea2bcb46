// The editor's answers to keys and to the wheel.

#include "BVWidgets/Inputs/PlainTextEdit.h"
#include "BVWidgets/TextEditor/TextEditor.h"
#include "BVWidgets/TextEditor/TextEditorSearchPopup.h"

#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextCursor>
#include <QWheelEvent>
#include <Qt>
#include <algorithm>

namespace bv {

namespace {

QString indentationOf(const QString& line)
{
    // If a line holds only spaces and tabs, the search reaches its end and the whole line is its
    // indentation.
    const auto end = std::ranges::find_if(line, [](QChar character) { return character != ' ' && character != '\t'; });
    return line.left(end - line.begin());
}

} // namespace

void TextEditor::keyPressEvent(QKeyEvent* event)
{
    const int key = event->key();
    // insertPlainText does not respect the read-only state, so each branch that inserts has to
    // check it.
    if (key == Qt::Key_Tab && m_tabSpaces > 0 && !isReadOnly()) {
        // Fills up to the next multiple: with 4 spaces, position 6 gets 4 - 2 = 2 and position 8
        // gets a full 4. The position counts characters, so a tab before it counts as one.
        insertPlainText(QString(m_tabSpaces - textCursor().positionInBlock() % m_tabSpaces, ' '));
    } else if (key == Qt::Key_Return && m_newLineWithSamePrefix && !isReadOnly()) {
        insertPlainText('\n' + indentationOf(textCursor().block().text()));
        // Ctrl+Home is left to Qt, which goes to the start of the document.
        ensureCursorVisible();
    } else if (key == Qt::Key_Home && !event->modifiers().testFlag(Qt::ControlModifier)) {
        moveToLineStart(event->modifiers().testFlag(Qt::ShiftModifier) ? QTextCursor::KeepAnchor
                                                                       : QTextCursor::MoveAnchor);
    } else {
        QPlainTextEdit::keyPressEvent(event);
    }
}

void TextEditor::wheelEvent(QWheelEvent* event)
{
    if (!event->modifiers().testFlag(Qt::ControlModifier)) {
        PlainTextEdit::wheelEvent(event);
        return;
    }
    zoomIn(event->angleDelta().y() > 0 ? 1 : -1);
    // Zooming changes the font, and both the tab stops and the width of the line numbers have to
    // follow it.
    updateTabStops();
    slotUpdateLineNumberAreaWidth();
    event->accept();
}

void TextEditor::moveToLineStart(QTextCursor::MoveMode mode)
{
    QTextCursor cursor = textCursor();
    QTextCursor start = cursor;
    // StartOfLine means the line as displayed. In a wrapped block this can lie in the middle of
    // the block, so the indentation is measured from there.
    start.movePosition(QTextCursor::StartOfLine);
    const QString line = start.block().text().mid(start.positionInBlock());
    const int textStart = start.position() + static_cast<int>(indentationOf(line).size());

    // Home goes to the first character of the text, and from there to the start of the line. If
    // the line starts at 100 with 4 spaces, a cursor at 110 moves to 104, then to 100, then to 104
    // again.
    const int target = textStart == cursor.position() ? start.position() : textStart;
    cursor.setPosition(target, target == cursor.position() ? QTextCursor::MoveAnchor : mode);
    setTextCursor(cursor);
}

void TextEditor::slotDuplicateLine()
{
    if (!m_duplicateLineShortcut || isReadOnly())
        return;
    QTextCursor cursor = textCursor();
    cursor.movePosition(QTextCursor::EndOfBlock);
    // The block's text is read before the insertion, so the copy holds just the one line. The
    // cursor ends up behind the copy.
    cursor.insertText('\n' + cursor.block().text());
    setTextCursor(cursor);
}

void TextEditor::slotFindRequested()
{
    // An open popup is used again, so repeated requests only update its position and text.
    if (!m_searchPopup) {
        m_searchPopup = new TextEditorSearchPopup(this);
        connect(m_searchPopup, &TextEditorSearchPopup::popupClosing, this, &TextEditor::slotFindClosing);
    }
    const QTextCursor cursor = textCursor();
    // The search index starts one before the cursor, and 0 is the lower limit: a cursor at 6 gives
    // 5, one at 0 gives 0.
    m_searchPopup->setIndex(std::max(cursor.position() - 1, 0));
    m_searchPopup->focusInput();
    if (cursor.hasSelection())
        m_searchPopup->setCurrentText(cursor.selectedText());
}

void TextEditor::slotFindClosing()
{
    // Forgetting the popup makes the next request create and connect a new one.
    m_searchPopup = nullptr;
    setFocus(Qt::OtherFocusReason);
}

} // namespace bv
