#include "BVWidgets/Inputs/SpinBox.h"

#include "BVSystem/Text/DecimalComma.h"

#include <charconv>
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
    const std::string quoted = "\"" + text + "\" ";
    const std::string range = std::to_string(minimum()) + " to " + std::to_string(maximum());
    if (const std::optional<std::string> comma = NumberText::explainDecimalCommaInWholeNumber(text))
        return QString::fromStdString(quoted + *comma);
    long long number = 0;
    const char* const begin = text.data() + (text.starts_with('+') ? 1 : 0);
    const auto [end, error] = std::from_chars(begin, text.data() + text.size(), number);
    if (!text.empty() && end == text.data() + text.size() && error != std::errc::invalid_argument)
        return QString::fromStdString(quoted + "lies outside the range " + range);
    return QString::fromStdString(quoted + "is not a whole number; write one from " + range);
}

QValidator::State SpinBox::ownState() const
{
    QString shown = text();
    int position = 0;
    return QSpinBox::validate(shown, position);
}

QValidator::State SpinBox::validate(QString& text, int& position) const
{
    return letIn(QSpinBox::validate(text, position));
}

} // namespace bv
