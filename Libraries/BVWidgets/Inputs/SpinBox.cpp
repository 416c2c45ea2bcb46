#include "BVWidgets/Inputs/SpinBox.h"

#include "BVWidgets/Inputs/NumberLocale.h"

#include "BVSystem/Text/DecimalComma.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QToolTip>

#include <charconv>
#include <string>

namespace bv {

SpinBox::SpinBox(QWidget* parent) : QSpinBox(parent)
{
    setLocale(getNumberLocale());
    connect(this, &SpinBox::valueChanged, this, [this] { m_change.note(); });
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

bool SpinBox::isRefused() const
{
    return ownState() != QValidator::Acceptable;
}

QValidator::State SpinBox::validate(QString& text, int& position) const
{
    const QValidator::State state = QSpinBox::validate(text, position);
    return state == QValidator::Invalid ? QValidator::Intermediate : state;
}

void SpinBox::fixup(QString&) const
{}

void SpinBox::keyPressEvent(QKeyEvent* event)
{
    if (!m_editStart)
        m_editStart = value();
    const bool confirms = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (confirms && isRefused()) {
        showRefusal(getInputErrorText());
        event->accept();
        return;
    }
    m_change.handleKey(*event, [&] {
        const int before = value();
        QSpinBox::keyPressEvent(event);
        return value() != before;
    });
    if (confirms)
        m_editStart.reset();
    // A beginning such as "1" of "12" for a range from 10 is refused only when it is confirmed.
    if (isRefused())
        holdValueWhileRefused();
    if (ownState() == QValidator::Invalid) {
        showRefusal(getInputErrorText());
    } else if (property("HasInputError").toBool()) {
        setStyleProperty(this, "HasInputError", false);
    }
}

void SpinBox::holdValueWhileRefused()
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

void SpinBox::focusOutEvent(QFocusEvent* event)
{
    if (isRefused()) {
        // A refused text changes nothing: the value goes back to where the edit began, before Qt would put the
        // nearest end of the range in its place, and the user is told why.
        showRefusal(getInputErrorText());
        const QSignalBlocker silence(this);
        setValue(m_editStart.value_or(value()));
        m_change.cancel();
        setStyleProperty(this, "HasInputError", false);
    }
    m_editStart.reset();
    QSpinBox::focusOutEvent(event);
    m_change.complete();
}

void SpinBox::showRefusal(const QString& reason)
{
    setStyleProperty(this, "HasInputError", true);
    if (isVisible())
        QToolTip::showText(mapToGlobal(QPoint(0, height())), reason, this);
}

} // namespace bv
