#pragma once

#include "BVWidgets/Base/WidgetBase.h"
#include "BVWidgets/Export.h"
#include "BVWidgets/Inputs/PendingChange.h"

#include <QSpinBox>

#include <optional>

namespace bv {

/// A field for a whole number within a range. A text that is no such number stays as typed and is refused with its
/// reason beside it, rather than dropped key by key or replaced by the nearest end of the range.
class BV_WIDGETS_EXPORT SpinBox : public QSpinBox, public WidgetBase {
    Q_OBJECT

public:
    explicit SpinBox(QWidget* parent = nullptr);

    /// The initial value counts as a change, unless the range alone leads to it.
    SpinBox(int minimum, int maximum, int value, QWidget* parent = nullptr);

    QWidget* getQWidget() override { return this; }
    const QWidget* getQWidget() const override { return this; }

    void setChangeDelay(int milliseconds) { m_change.setDelay(milliseconds); }

    /// Why the text is refused, "\"40\" lies outside the range 1 to 30", "\"1,5\" uses a decimal comma; write 1.5" or
    /// "\"1e\" is not a whole number; write one from 1 to 30"; empty while it is a number of the range.
    QString getInputErrorText() const;

    /// Every text is let in, so that what was typed can be refused with its reason.
    QValidator::State validate(QString& text, int& position) const override;
    /// Qt's own would put the nearest end of the range in place of a number outside it.
    void fixup(QString& text) const override;

Q_SIGNALS:
    /// Once for a burst of changes: after a pause, on Return or Enter, or when the focus leaves.
    void valueChangeCompleted(int value);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    /// What Qt's own validator makes of the text.
    QValidator::State ownState() const;
    bool isRefused() const;
    void holdValueWhileRefused();
    void showRefusal(const QString& reason);

    PendingChange m_change{[this] { Q_EMIT valueChangeCompleted(value()); }};
    /// The value before the keys of the edit under way, which a refused text goes back to; the edit ends when it is
    /// confirmed or the focus leaves.
    std::optional<int> m_editStart;
};

} // namespace bv
