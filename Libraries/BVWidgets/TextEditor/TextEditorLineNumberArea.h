#pragma once

#include "BVWidgets/Export.h"

#include <QWidget>

namespace bv {

class TextEditor;

/// The gutter of a TextEditor, which sizes and paints it.
class BV_WIDGETS_EXPORT TextEditorLineNumberArea : public QWidget {
public:
    explicit TextEditorLineNumberArea(TextEditor* editor);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    TextEditor* m_editor;
};

} // namespace bv
