/*
 * Docks a text editor and passes its modified state and its save requests on through the view.
 */
#include "BVWidgets/Views/TextEditorView.h"

#include "BVWidgets/TextEditor/TextEditor.h"

namespace bv {

TextEditorView::TextEditorView(TextEditor* editor, QWidget* parent)
    : WidgetView(WidgetViewBase::ViewType::Text, parent), m_editor(editor ? editor : new TextEditor)
{
    addWidgetInterfaceToDock(m_editor);
    // The base class marks the title with "*" and reports the change, so the editor needs no link
    // to the manager.
    connect(m_editor, &TextEditor::modificationChanged, this, &WidgetView::setViewContentModified);
    connect(m_editor, &TextEditor::saveRequested, this, &TextEditorView::saveRequested);
}

QWidget* TextEditorView::getViewWidget()
{
    return m_editor;
}

} // namespace bv
