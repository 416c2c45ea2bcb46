#include "BVWidgets/Inputs/DoubleSpinBox.h"

#include "BVWidgets/Inputs/NumberLocale.h"

#include "BVSystem/Text/DecimalComma.h"
#include "BVSystem/Text/NumberText.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QToolTip>

#include <cmath>
#include <string>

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
    if (!isRefused())
        return {};
    const std::string text = cleanText().toStdString();
    const std::string quoted = "\"" + text + "\" ";
    if (const std::optional<std::string> comma = NumberText::explainDecimalComma(text))
        return QString::fromStdString(quoted + *comma);
    if (const std::optional<double> number = NumberText::parse<double>(text); number && std::isfinite(*number)) {
        if (*number < minimum() || *number > maximum())
            return QString::fromStdString(quoted + "lies outside the range " +
                                          NumberText::describeRange(minimum(), maximum()));
        return QString::fromStdString(quoted + "has more decimals than the " + std::to_string(decimals()) +
                                      " of this field");
    }
    return QString::fromStdString(quoted + "is not a number; write a number such as 1.5");
}

QValidator::State DoubleSpinBox::ownState() const
{
    QString shown = text();
    int position = 0;
    return shown.contains(',') ? QValidator::Invalid : QDoubleSpinBox::validate(shown, position);
}

bool DoubleSpinBox::isRefused() const
{
    return ownState() != QValidator::Acceptable;
}

QValidator::State DoubleSpinBox::validate(QString& text, int& position) const
{
    const QValidator::State state = text.contains(',') ? QValidator::Invalid : QDoubleSpinBox::validate(text, position);
    return state == QValidator::Invalid ? QValidator::Intermediate : state;
}

void DoubleSpinBox::fixup(QString&) const
{}

void DoubleSpinBox::keyPressEvent(QKeyEvent* event)
{
    if (!m_editStart)
        m_editStart = value();
    // Qt would drop a key that makes the text no number, so that "1.5.2" became 1.52 and "1,5" 15. The text stays as
    // typed, nothing is reported, and the reason is shown beside it.
    const bool confirms = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (confirms && isRefused()) {
        showRefusal(getInputErrorText());
        event->accept();
        return;
    }
    m_change.handleKey(*event, [&] {
        const double before = value();
        QDoubleSpinBox::keyPressEvent(event);
        return value() != before;
    });
    if (confirms)
        m_editStart.reset();
    // A beginning such as "-" or "1e" is refused only when it is confirmed.
    if (isRefused())
        holdValueWhileRefused();
    if (ownState() == QValidator::Invalid) {
        showRefusal(getInputErrorText());
    } else if (property("HasInputError").toBool()) {
        setStyleProperty(this, "HasInputError", false);
    }
}

void DoubleSpinBox::holdValueWhileRefused()
{
    // Qt keeps the value of the last text it could read, such as 4 of "40" in a range to 30, and a caller that asks
    // for the value would take it. It stays where the edit began, with the text as typed, and nothing is reported.
    m_change.cancel();
    if (!m_editStart || value() == *m_editStart)
        return;
    const QString typed = lineEdit()->text();
    const int cursor = lineEdit()->cursorPosition();
    {
        const QSignalBlocker silence(this);
        setValue(*m_editStart);
    }
    lineEdit()->setText(typed);
    lineEdit()->setCursorPosition(cursor);
}

void DoubleSpinBox::focusOutEvent(QFocusEvent* event)
{
    if (isRefused()) {
        // A refused text changes nothing: the value goes back to where the edit began, before Qt would put another
        // number in its place, and the user is told why.
        showRefusal(getInputErrorText());
        const QSignalBlocker silence(this);
        setValue(m_editStart.value_or(value()));
        m_change.cancel();
        setStyleProperty(this, "HasInputError", false);
    }
    m_editStart.reset();
    QDoubleSpinBox::focusOutEvent(event);
    m_change.complete();
}

void DoubleSpinBox::showRefusal(const QString& reason)
{
    setStyleProperty(this, "HasInputError", true);
    if (isVisible())
        QToolTip::showText(mapToGlobal(QPoint(0, height())), reason, this);
}

} // namespace bv
