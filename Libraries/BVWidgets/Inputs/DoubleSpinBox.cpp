#include "BVWidgets/Inputs/DoubleSpinBox.h"

#include "BVWidgets/Inputs/NumberLocale.h"

#include "BVSystem/Text/DecimalComma.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QToolTip>

namespace bv {

DoubleSpinBox::DoubleSpinBox(double minimum, double maximum, double value, int decimals, QWidget* parent)
    : QDoubleSpinBox(parent)
{
    setLocale(getNumberLocale());
    setRange(minimum, maximum);
    setDecimals(decimals);
    setValue(value);
    connect(this, &DoubleSpinBox::valueChanged, this, [this] { m_change.note(); });
}

QString DoubleSpinBox::getInputErrorText() const
{
    const QString text = cleanText();
    if (!text.contains(','))
        return {};
    const std::optional<std::string> reason = NumberText::explainDecimalComma(text.toStdString());
    return '"' + text + "\" " + QString::fromStdString(reason.value_or("uses a decimal comma; write a point instead"));
}

QValidator::State DoubleSpinBox::validate(QString& text, int& position) const
{
    return text.contains(',') ? QValidator::Intermediate : QDoubleSpinBox::validate(text, position);
}

void DoubleSpinBox::fixup(QString& text) const
{
    if (!text.contains(','))
        QDoubleSpinBox::fixup(text);
}

void DoubleSpinBox::keyPressEvent(QKeyEvent* event)
{
    if (!m_change.isPending() && !cleanText().contains(','))
        m_valueBeforeEdit = value();
    // Qt would take the value of the digits before the comma, or remove the comma as a group separator: "1,5" would
    // become 1 or 15. The text stays as typed, nothing is reported, and the reason is shown beside it.
    const bool confirms = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (confirms && cleanText().contains(',')) {
        showRefusal(getInputErrorText());
        event->accept();
        return;
    }
    m_change.handleKey(*event, [&] {
        const double before = value();
        QDoubleSpinBox::keyPressEvent(event);
        return value() != before;
    });
    const QString reason = getInputErrorText();
    if (!reason.isEmpty()) {
        m_change.cancel();
        showRefusal(reason);
    } else if (property("HasInputError").toBool()) {
        setStyleProperty(this, "HasInputError", false);
    }
}

void DoubleSpinBox::focusOutEvent(QFocusEvent* event)
{
    const bool isRefused = cleanText().contains(',');
    QDoubleSpinBox::focusOutEvent(event);
    if (!isRefused) {
        m_change.complete();
        return;
    }
    // The digits before the comma may have been taken already; the value goes back to where the edit began.
    const QSignalBlocker silence(this);
    setValue(m_valueBeforeEdit);
    m_change.cancel();
    setStyleProperty(this, "HasInputError", false);
}

void DoubleSpinBox::showRefusal(const QString& reason)
{
    setStyleProperty(this, "HasInputError", true);
    if (isVisible())
        QToolTip::showText(mapToGlobal(QPoint(0, height())), reason, this);
}

} // namespace bv
