#pragma once

#include "BVWidgets/Base/WidgetBase.h"
#include "BVWidgets/Export.h"

#include <QWidget>

namespace bv {

class LineEdit;

/// Shows the first line of a text in one row of a form, and edits the whole text in a dialog.
class BV_WIDGETS_EXPORT PopupTextEdit : public QWidget, public WidgetBase {
    Q_OBJECT
    Q_PROPERTY(bool readOnly READ getReadOnly WRITE setReadOnly)

public:
    explicit PopupTextEdit(QWidget* parent = nullptr) : PopupTextEdit(QString(), parent) {}
    explicit PopupTextEdit(const QString& text, QWidget* parent = nullptr);

    QWidget* getQWidget() override { return this; }
    const QWidget* getQWidget() const override { return this; }

    const QString& getText() const { return m_text; }
    void setText(const QString& text);
    QString getPlaceholderText() const;
    void setPlaceholderText(const QString& text);

    /// Both apply to the dialog's editor.
    bool getReadOnly() const { return m_readOnly; }
    void setReadOnly(bool readOnly) { m_readOnly = readOnly; }
    int getMaxTextLength() const { return m_maxTextLength; }
    void setMaxTextLength(int length) { m_maxTextLength = length; }

Q_SIGNALS:
    /// Sent by setText, too.
    void textChanged(const QString& newText);

private Q_SLOTS:
    void openEditor();

private:
    QString m_text;
    bool m_readOnly = false;
    int m_maxTextLength = 0;
    LineEdit* m_preview;
};

} // namespace bv
