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

Q_SIGNALS:
    /// Once for a burst of changes: after a pause, on Return or Enter, or when the focus leaves.
    void valueChangeCompleted(double value);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    PendingChange m_change{[this] { Q_EMIT valueChangeCompleted(value()); }};
};

} // namespace bv
