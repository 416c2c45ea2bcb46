#pragma once

#include "BVWidgets/Containers/OverlayWidgetBase.h"
#include "BVWidgets/Export.h"

namespace bv {

class LineEdit;
class TextEditor;

/// The search bar over a TextEditor's top right corner. It searches as the user types, ignoring case, goes on with
/// Return, and wraps at the end. It deletes itself when closed.
class BV_WIDGETS_EXPORT TextEditorSearchPopup : public OverlayWidgetBase {
    Q_OBJECT

public:
    explicit TextEditorSearchPopup(TextEditor* editor);

    /// The position in the document from which the next search starts.
    void setIndex(int index) { m_index = index; }

    /// Searches for the text, if it is a new one.
    void setCurrentText(const QString& text);
    void focusInput();

Q_SIGNALS:
    void popupClosing();

protected:
    bool eventFilter(QObject* object, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private Q_SLOTS:
    void slotTextChanged();
    void slotFindNext();

private:
    int m_index = 0;
    TextEditor* m_editor;
    LineEdit* m_input;
};

} // namespace bv
