#pragma once

#include "BVWidgets/Base/WidgetBase.h"
#include "BVWidgets/Export.h"
#include "BVWidgets/Text/CustomValidator.h"

#include <QPlainTextEdit>
#include <memory>

class QMimeData;

namespace bv {

/// A text of several lines, with an optional length limit and a validator that repairs it after every change.
class BV_WIDGETS_EXPORT PlainTextEdit : public QPlainTextEdit, public WidgetBase {
    Q_OBJECT

public:
    explicit PlainTextEdit(QWidget* parent = nullptr);
    ~PlainTextEdit() override;

    QWidget* getQWidget() override { return this; }
    const QWidget* getQWidget() const override { return this; }

    /// In UTF-16 units; 0 or less is no limit. A longer text is cut without a signal.
    void setMaxTextLength(int length);
    int getMaxTextLength() const { return m_maxTextLength; }

    void setValidator(std::unique_ptr<CustomValidator> validator);
    CustomValidator* getValidator() const { return m_validator.get(); }

    void setAutoScrollToBottomEnabled(bool enabled);
    bool isAutoScrollToBottomEnabled() const { return m_autoScrollToBottom; }
    void scrollToBottom();

    /// Whether the text has changed since `editingFinished` was last sent.
    bool getTextChanged() const { return m_textChanged; }
    void setTextChanged(bool changed) { m_textChanged = changed; }

Q_SIGNALS:
    /// The focus has left after a change.
    void editingFinished();

public Q_SLOTS:
    void slotTextChanged();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* /*event*/) override {}
    void focusOutEvent(QFocusEvent* event) override;
    void insertFromMimeData(const QMimeData* source) override;

    /// Makes a tab as wide as four spaces of the current font.
    void updateTabStops();

private:
    /// How many characters may take the place of the selection.
    int getRoom() const;
    void cutToMaxLength();
    void repairText();

    bool m_textChanged = false;
    std::unique_ptr<CustomValidator> m_validator;
    bool m_autoScrollToBottom = false;
    int m_maxTextLength = 0;
};

} // namespace bv
