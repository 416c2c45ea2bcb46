// What the editor draws beside and over its text: line numbers, the current line, occurrences and syntax colours.

#include "BVGui/Style/ColorStyleValueEntry.h"
#include "BVGui/Text/DefaultSyntaxHighlighterRules.h"
#include "BVWidgets/Style/CurrentBrush.h"
#include "BVWidgets/Text/SyntaxHighlighter.h"
#include "BVWidgets/TextEditor/TextEditor.h"
#include "BVWidgets/TextEditor/TextEditorLineNumberArea.h"

#include <QPaintEvent>
#include <QPainter>
#include <QPen>
#include <QTextBlock>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextEdit>
#include <QTextFormat>
#include <Qt>
#include <algorithm>
#include <memory>

namespace bv {

int TextEditor::lineNumberAreaWidth() const
{
    const auto digits = static_cast<int>(QString::number(blockCount()).size());
    return (digits + 2) * fontMetrics().horizontalAdvance('9') + 3;
}

void TextEditor::lineNumberAreaPaintEvent(QPaintEvent* event)
{
    const QRect dirty = event->rect();
    const int width = m_lineNumberArea->width();
    QPainter painter(m_lineNumberArea);
    painter.fillRect(dirty, currentBrush(ColorStyleValueEntry::TitleBackground));
    painter.fillRect(width - 1, dirty.top(), 1, dirty.height(), currentBrush(ColorStyleValueEntry::BorderColor));

    QFont numberFont = font();
    numberFont.setPointSize(std::max(fontInfo().pointSize() - 2, 1));
    painter.setFont(numberFont);
    painter.setPen(QPen(currentBrush(ColorStyleValueEntry::TitleForeground), 1));

    QTextBlock block = firstVisibleBlock();
    qreal top = blockBoundingGeometry(block).translated(contentOffset()).top();
    for (; block.isValid() && top <= dirty.bottom(); block = block.next()) {
        if (block.isVisible()) {
            painter.drawText(QRect(0, qRound(top), width, fontMetrics().height()), Qt::AlignRight | Qt::AlignVCenter,
                             QString::number(block.blockNumber() + 1) + "  ");
        }
        top += blockBoundingRect(block).height();
    }
}

void TextEditor::slotUpdateLineNumberAreaWidth()
{
    const int width = lineNumberAreaWidth();
    if (viewportMargins().left() != width)
        setViewportMargins(width, 0, 0, 0);
    m_lineNumberArea->setGeometry(QRect(contentsRect().topLeft(), QSize(width, contentsRect().height())));
    m_lineNumberArea->update();
}

void TextEditor::slotUpdateLineNumberArea(const QRect& rect, int dy)
{
    if (dy != 0)
        m_lineNumberArea->scroll(0, dy);
    else
        m_lineNumberArea->update(0, rect.y(), m_lineNumberArea->width(), rect.height());
    if (rect.contains(viewport()->rect()))
        slotUpdateLineNumberAreaWidth();
}

void TextEditor::slotHighlightCurrentLine()
{
    QList<QTextEdit::ExtraSelection> marks;
    if (!isReadOnly()) {
        QTextEdit::ExtraSelection line{textCursor(), {}};
        line.cursor.clearSelection();
        line.format.setProperty(QTextFormat::OutlinePen,
                                QPen(currentBrush(ColorStyleValueEntry::TextEditorLineBorder), 1));
        line.format.setProperty(QTextFormat::FullWidthSelection, true);
        marks.append(line);
    }
    setExtraSelections(marks + findSameText());
}

void TextEditor::slotSelectionChanged()
{
    if (m_sameTextHighlighting)
        slotHighlightCurrentLine();
}

void TextEditor::slotCurrentColorStyleChanged()
{
    slotHighlightCurrentLine();
    updateDocumentSyntax();
}

QList<QTextEdit::ExtraSelection> TextEditor::findSameText() const
{
    constexpr int minimumLength = 2;
    const QString text = textCursor().selectedText();
    if (text.size() < minimumLength || text.trimmed().isEmpty())
        return {};

    QTextCharFormat format;
    format.setBackground(currentBrush(ColorStyleValueEntry::TextEditorHighlightBackground));
    QList<QTextEdit::ExtraSelection> marks;
    for (QTextCursor match = document()->find(text); !match.isNull(); match = document()->find(text, match)) {
        marks.append({match, format});
        match.movePosition(QTextCursor::WordRight, QTextCursor::KeepAnchor);
    }
    return marks;
}

void TextEditor::updateDocumentSyntax()
{
    const QSignalBlocker quiet(this); // Qt reports new colours as a change of the text.
    if (!m_highlighter)
        m_highlighter = std::make_unique<SyntaxHighlighter>(document());
    m_highlighter->setRules(DefaultSyntaxHighlighterRules::create(m_syntax));
    m_highlighter->rehighlight();
}

} // namespace bv
