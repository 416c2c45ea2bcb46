#include "BVWidgets/Inputs/SpinBox.h"

#include "BVSystem/Text/DecimalComma.h"
#include "BVWidgets/Inputs/TypedNumber.h"

#include <cmath>

#include <string>

namespace bv {

SpinBox::SpinBox(QWidget* parent) : RefusingSpinBox(parent)
{
    noteChanges();
}

SpinBox::SpinBox(int minimum, int maximum, int value, QWidget* parent) : SpinBox(parent)
{
    setRange(minimum, maximum);
    setValue(value);
}

QString SpinBox::getInputErrorText() const
{
    if (!isRefused())
        return {};
    const std::string text = cleanText().toStdString();
    const std::string quoted = quotedText();
    const std::string range = std::to_string(minimum()) + " to " + std::to_string(maximum());
    if (const std::optional<std::string> comma = NumberText::explainDecimalCommaInWholeNumber(text))
        return QString::fromStdString(quoted + *comma);
    // A whole number, written as the field reads it ("1e12", "40"), that the range leaves out.
    if (const std::optional<double> number = NumberText::parse<double>(text);
        number && std::isfinite(*number) && *number == std::floor(*number))
        return QString::fromStdString(quoted + "lies outside the range " + range);
    return QString::fromStdString(quoted + "is not a whole number; write one from " + range);
}

QValidator::State SpinBox::readState(QString text, int position) const
{
    const QValidator::State state = QSpinBox::validate(text, position);
    if (state == QValidator::Acceptable)
        return state;
    // The property grid reads "1e1" and "10.0" as 10; so does every whole-number field.
    const std::optional<int> typed = readTypedNumber<int>(withoutAffixes(text));
    return typed && *typed >= minimum() && *typed <= maximum() ? QValidator::Acceptable : state;
}

QValidator::State SpinBox::ownState() const
{
    return readState(text(), 0);
}

QValidator::State SpinBox::validate(QString& text, int& position) const
{
    return letIn(readState(text, position));
}

int SpinBox::valueFromText(const QString& text) const
{
    const std::optional<int> typed = readTypedNumber<int>(withoutAffixes(text));
    return typed ? *typed : QSpinBox::valueFromText(text);
}

} // namespace bv
