#pragma once

#include "BVWidgets/Export.h"
#include "BVWidgets/Inputs/RefusingSpinBox.h"

#include <QSpinBox>

namespace bv {

/// A field for a whole number within a range. A text that is no such number stays as typed and is refused with its
/// reason beside it, rather than dropped key by key or replaced by the nearest end of the range.
class BV_WIDGETS_EXPORT SpinBox : public RefusingSpinBox<SpinBox, QSpinBox, int> {
    Q_OBJECT

public:
    explicit SpinBox(QWidget* parent = nullptr);

    /// The initial value counts as a change, unless the range alone leads to it.
    SpinBox(int minimum, int maximum, int value, QWidget* parent = nullptr);

    /// Why the text is refused, "\"40\" lies outside the range 1 to 30", "\"1,5\" uses a decimal comma; write 1.5" or
    /// "\"1e\" is not a whole number; write one from 1 to 30"; empty while it is a number of the range.
    QString getInputErrorText() const;

    /// A whole number may be written with a point or an exponent, "1e1" or "10.0", as the property grid reads it.
    QValidator::State validate(QString& text, int& position) const override;
    int valueFromText(const QString& text) const override;

Q_SIGNALS:
    /// Once for a burst of changes: after a pause, on Return or Enter, or when the focus leaves.
    void valueChangeCompleted(int value);
    /// When the focus leaves the field with a text that it refuses, which stays as typed; `reason` names the field.
    void inputRefused(const QString& reason);

private:
    friend class RefusingSpinBox<SpinBox, QSpinBox, int>;

    /// What Qt's own validator makes of the text, with the whole numbers that it does not read as such.
    QValidator::State readState(QString text, int position) const;
    QValidator::State ownState() const;
};

} // namespace bv
