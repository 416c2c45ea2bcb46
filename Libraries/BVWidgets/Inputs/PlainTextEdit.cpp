#include "BVWidgets/Inputs/PlainTextEdit.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMimeData>
#include <QScrollBar>
#include <QTextCursor>
#include <QValidator>
#include <Qt>
#include <algorithm>
#include <limits>
#include <utility>

namespace bv {

namespace {

bool insertsText(const QKeyEvent& event)
{
    if (event.text().isEmpty() || event.matches(QKeySequence::Paste))
        return false;
    const QChar first = event.text().front();
    const bool isCommand = event.modifiers() == Qt::ControlModifier;
    return !isCommand && (first.category() != QChar::Other_Control || first.isSpace());
}

/// Never splits a surrogate pair.
QString firstCharacters(QString text, int length)
{
    if (length > 0 && length < text.size() && text[length].isLowSurrogate())
        --length;
    text.truncate(length);
    return text;
}

} // namespace

PlainTextEdit::PlainTextEdit(QWidget* parent) : QPlainTextEdit(parent)
{
    updateTabStops();
    connect(this, &PlainTextEdit::textChanged, this, &PlainTextEdit::slotTextChanged);
}

PlainTextEdit::~PlainTextEdit() = default;

void PlainTextEdit::setMaxTextLength(int length)
{
    m_maxTextLength = length;
    cutToMaxLength();
}

void PlainTextEdit::setValidator(std::unique_ptr<CustomValidator> validator)
{
    m_validator = std::move(validator);
}

void PlainTextEdit::setAutoScrollToBottomEnabled(bool enabled)
{
    if (std::exchange(m_autoScrollToBottom, enabled) != enabled && enabled)
        scrollToBottom();
}

void PlainTextEdit::scrollToBottom()
{
    if (QScrollBar* bar = verticalScrollBar(); bar->isVisible())
        bar->setValue(bar->maximum());
}

void PlainTextEdit::slotTextChanged()
{
    m_textChanged = true;
    if (m_validator) {
        repairText();
        cutToMaxLength();
    }
    if (m_autoScrollToBottom)
        scrollToBottom();
}

void PlainTextEdit::keyPressEvent(QKeyEvent* event)
{
    const bool isReturn = event->key() == Qt::Key_Return;
    if (event->modifiers() == Qt::ControlModifier && (isReturn || event->key() == Qt::Key_Tab)) {
        event->accept();
        const QSignalBlocker quiet(this);
        if (!isReadOnly() && getRoom() > 0) {
            insertPlainText(isReturn ? "\n" : "\t");
            m_textChanged = true;
        }
    } else if (insertsText(*event) && getRoom() < event->text().size()) {
        event->ignore();
    } else {
        QPlainTextEdit::keyPressEvent(event);
    }
}

void PlainTextEdit::focusOutEvent(QFocusEvent* event)
{
    QPlainTextEdit::focusOutEvent(event);
    if (std::exchange(m_textChanged, false))
        Q_EMIT editingFinished();
}

void PlainTextEdit::insertFromMimeData(const QMimeData* source)
{
    if (m_maxTextLength <= 0 || !source->hasText())
        QPlainTextEdit::insertFromMimeData(source);
    else if (!isReadOnly() && getRoom() > 0)
        insertPlainText(firstCharacters(source->text(), getRoom()));
}

void PlainTextEdit::updateTabStops()
{
    setTabStopDistance(4 * fontMetrics().horizontalAdvance(' '));
}

int PlainTextEdit::getRoom() const
{
    if (m_maxTextLength <= 0)
        return std::numeric_limits<int>::max();
    const int length = document()->characterCount() - 1;
    const int selected = textCursor().selectionEnd() - textCursor().selectionStart();
    return m_maxTextLength - (length - selected);
}

void PlainTextEdit::cutToMaxLength()
{
    if (m_maxTextLength <= 0 || document()->characterCount() - 1 <= m_maxTextLength)
        return;
    const QSignalBlocker quiet(this);
    setPlainText(firstCharacters(toPlainText(), m_maxTextLength));
}

void PlainTextEdit::repairText()
{
    QString text = toPlainText();
    int position = 0;
    if (m_validator->validate(text, position) == QValidator::Acceptable)
        return;

    const QSignalBlocker quiet(this);
    position = textCursor().position();
    m_validator->fixup(text, position);
    setPlainText(text);
    cutToMaxLength();

    QTextCursor cursor = textCursor();
    cursor.setPosition(std::clamp(position, 0, document()->characterCount() - 1));
    setTextCursor(cursor);
}

} // namespace bv
