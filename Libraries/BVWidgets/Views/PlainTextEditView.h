/*
 * Shows a plain text edit in a dockable view.
 */
#pragma once

#include "BVWidgets/Export.h"
#include "BVWidgets/Inputs/PlainTextEdit.h"
#include "BVWidgets/Views/WidgetView.h"

namespace bv {

// Shares its view type with TextEditorView, so a manager accepts only one of the two under the
// same entity name.
class BV_WIDGETS_EXPORT PlainTextEditView : public WidgetView {
public:
    explicit PlainTextEditView(QWidget* parent = nullptr) : PlainTextEditView(nullptr, parent) {}

    /// Takes the text edit over, or creates one.
    PlainTextEditView(PlainTextEdit* textEdit, QWidget* parent)
        : WidgetView(WidgetViewBase::ViewType::Text, parent), m_textEdit(textEdit ? textEdit : new PlainTextEdit)
    {
        // The text edit is itself the docked widget, which the base class deletes with the view.
        addWidgetInterfaceToDock(m_textEdit);
    }

    QWidget* getViewWidget() override { return m_textEdit; }
    PlainTextEdit* getPlainTextEdit() const { return m_textEdit; }

private:
    PlainTextEdit* m_textEdit;
};

} // namespace bv
