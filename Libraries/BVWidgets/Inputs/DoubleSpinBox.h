#pragma once

#include "BVWidgets/Export.h"
#include "BVWidgets/Inputs/RefusingSpinBox.h"

#include <QDoubleSpinBox>

namespace bv {

class BV_WIDGETS_EXPORT DoubleSpinBox : public RefusingSpinBox<DoubleSpinBox, QDoubleSpinBox, double> {
    Q_OBJECT

public:
    explicit DoubleSpinBox(QWidget* parent = nullptr) : DoubleSpinBox(0.0, 100.0, 0.0, 2, parent) {}
    DoubleSpinBox(double minimum, double maximum, double value, int decimals, QWidget* parent = nullptr);

    /// Why the text is refused, "\"1,5\" uses a decimal comma; write 1.5", "\"12\" lies outside the range 0 to 10",
    /// "\"1.234\" has more decimals than the 2 of this field" or "\"1.5.2\" is not a number; ..."; empty while it is
    /// a number that the field holds.
    QString getInputErrorText() const;

    /// Dropping a key would turn "1,5" into 15 and "1.5.2" into 1.52; and Qt's own fixup would remove the comma as a
    /// group separator.
    QValidator::State validate(QString& text, int& position) const override;

Q_SIGNALS:
    /// Once for a burst of changes: after a pause, on Return or Enter, or when the focus leaves.
    void valueChangeCompleted(double value);
    /// When the focus leaves the field with a text that it refuses, which stays as typed; `reason` names the field.
    void inputRefused(const QString& reason);

private:
    friend class RefusingSpinBox<DoubleSpinBox, QDoubleSpinBox, double>;

    /// What Qt's own validator makes of the text; a comma is never part of a number.
    QValidator::State ownState() const;
};

} // namespace bv
