#include "BVWidgets/Inputs/DoubleSpinBox.h"

#include "BVSystem/Text/DecimalComma.h"
#include "BVSystem/Text/NumberText.h"

#include <cmath>
#include <string>

namespace bv {

DoubleSpinBox::DoubleSpinBox(double minimum, double maximum, double value, int decimals, QWidget* parent)
    : RefusingSpinBox(parent)
{
    setRange(minimum, maximum);
    setDecimals(decimals);
    setValue(value);
    noteChanges();
}

QString DoubleSpinBox::getInputErrorText() const
{
    if (!isRefused())
        return {};
    const std::string text = cleanText().toStdString();
    const std::string quoted = quotedText();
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

QValidator::State DoubleSpinBox::validate(QString& text, int& position) const
{
    return letIn(text.contains(',') ? QValidator::Invalid : QDoubleSpinBox::validate(text, position));
}

} // namespace bv
