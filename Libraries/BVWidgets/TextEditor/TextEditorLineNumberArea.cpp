#include "BVWidgets/TextEditor/TextEditorLineNumberArea.h"

#include "BVWidgets/TextEditor/TextEditor.h"

#include <QPaintEvent>

namespace bv {

TextEditorLineNumberArea::TextEditorLineNumberArea(TextEditor* editor) : QWidget(editor), m_editor(editor)
{}

QSize TextEditorLineNumberArea::sizeHint() const
{
    return {m_editor->lineNumberAreaWidth(), 0};
}

void TextEditorLineNumberArea::paintEvent(QPaintEvent* event)
{
    m_editor->lineNumberAreaPaintEvent(event);
}

} // namespace bv
