#pragma once

#include "BVWidgets/Export.h"
#include "BVWidgets/Views/WidgetView.h"

namespace bv {

class TextEditor;

/// The view of a text editor, which counts as modified when the editor's document does.
class BV_WIDGETS_EXPORT TextEditorView : public WidgetView {
    Q_OBJECT

public:
    explicit TextEditorView(QWidget* parent = nullptr) : TextEditorView(nullptr, parent) {}

    /// Takes the editor over, or creates one.
    TextEditorView(TextEditor* editor, QWidget* parent);

    QWidget* getViewWidget() override;
    TextEditor* getTextEditor() const { return m_editor; }

Q_SIGNALS:
    void saveRequested();

private:
    TextEditor* m_editor;
};

} // namespace bv
