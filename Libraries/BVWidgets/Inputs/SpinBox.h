#pragma once

#include "BVWidgets/Base/WidgetBase.h"
#include "BVWidgets/Export.h"
#include "BVWidgets/Inputs/PendingChange.h"

#include <QSpinBox>

namespace bv {

class BV_WIDGETS_EXPORT SpinBox : public QSpinBox, public WidgetBase {
    Q_OBJECT

public:
    explicit SpinBox(QWidget* parent = nullptr);

    /// The initial value counts as a change, unless the range alone leads to it.
    SpinBox(int minimum, int maximum, int value, QWidget* parent = nullptr);

    QWidget* getQWidget() override { return this; }
    const QWidget* getQWidget() const override { return this; }

    void setChangeDelay(int milliseconds) { m_change.setDelay(milliseconds); }

Q_SIGNALS:
    /// Once for a burst of changes: after a pause, on Return or Enter, or when the focus leaves.
    void valueChangeCompleted(int value);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    PendingChange m_change{[this] { Q_EMIT valueChangeCompleted(value()); }};
};

} // namespace bv
