#pragma once

#include "BVWidgets/Base/WidgetBase.h"
#include "BVWidgets/Export.h"
#include "BVWidgets/Inputs/PendingChange.h"

#include <QDoubleSpinBox>

namespace bv {

class BV_WIDGETS_EXPORT DoubleSpinBox : public QDoubleSpinBox, public WidgetBase {
    Q_OBJECT

public:
    explicit DoubleSpinBox(QWidget* parent = nullptr) : DoubleSpinBox(0.0, 100.0, 0.0, 2, parent) {}
    DoubleSpinBox(double minimum, double maximum, double value, int decimals, QWidget* parent = nullptr);

    QWidget* getQWidget() override { return this; }
    const QWidget* getQWidget() const override { return this; }

    void setChangeDelay(int milliseconds) { m_change.setDelay(milliseconds); }

    /// Why the text is refused, "\"1,5\" uses a decimal comma; write 1.5", while it holds a comma; else empty.
    QString getInputErrorText() const;

    /// A comma is let into the text, which is then not acceptable: dropping it would turn "1,5" into 15.
    QValidator::State validate(QString& text, int& position) const override;
    /// Qt's own would remove the comma as a group separator.
    void fixup(QString& text) const override;

Q_SIGNALS:
    /// Once for a burst of changes: after a pause, on Return or Enter, or when the focus leaves.
    void valueChangeCompleted(double value);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void showRefusal(const QString& reason);

    PendingChange m_change{[this] { Q_EMIT valueChangeCompleted(value()); }};
    /// The value before the keys of the edit under way, which a refused text goes back to.
    double m_valueBeforeEdit = 0;
};

} // namespace bv
