#pragma once

#include "BVWidgets/Base/WidgetBase.h"
#include "BVWidgets/Export.h"
#include "BVWidgets/Inputs/PendingChange.h"

#include <QDoubleSpinBox>

#include <optional>

namespace bv {

class BV_WIDGETS_EXPORT DoubleSpinBox : public QDoubleSpinBox, public WidgetBase {
    Q_OBJECT

public:
    explicit DoubleSpinBox(QWidget* parent = nullptr) : DoubleSpinBox(0.0, 100.0, 0.0, 2, parent) {}
    DoubleSpinBox(double minimum, double maximum, double value, int decimals, QWidget* parent = nullptr);

    QWidget* getQWidget() override { return this; }
    const QWidget* getQWidget() const override { return this; }

    void setChangeDelay(int milliseconds) { m_change.setDelay(milliseconds); }

    /// Why the text is refused, "\"1,5\" uses a decimal comma; write 1.5", "\"12\" lies outside the range 0 to 10",
    /// "\"1.234\" has more decimals than the 2 of this field" or "\"1.5.2\" is not a number; ..."; empty while it is
    /// a number that the field holds.
    QString getInputErrorText() const;

    /// Every text is let in, so that what was typed can be refused with its reason: dropping a key would turn "1,5"
    /// into 15 and "1.5.2" into 1.52.
    QValidator::State validate(QString& text, int& position) const override;
    /// Qt's own would remove the comma as a group separator, or put the nearest end of the range in place.
    void fixup(QString& text) const override;

Q_SIGNALS:
    /// Once for a burst of changes: after a pause, on Return or Enter, or when the focus leaves.
    void valueChangeCompleted(double value);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    /// What Qt's own validator makes of the text; a comma is never part of a number.
    QValidator::State ownState() const;
    bool isRefused() const;
    void holdValueWhileRefused();
    void showRefusal(const QString& reason);

    PendingChange m_change{[this] { Q_EMIT valueChangeCompleted(value()); }};
    /// The value before the keys of the edit under way, which a refused text goes back to; the edit ends when it is
    /// confirmed or the focus leaves.
    std::optional<double> m_editStart;
};

} // namespace bv
