/*
 * Edits a number in a spin box or, for a property that allows custom values, in a line of text.
 * Exactly one of the two exists at a time, and the methods test the pointers to learn which. For
 * the line, m_shownValue is the last confirmed value, and m_exactValue is the value behind a text
 * nobody has edited. Typing drops the exact value and marks errors; finishing the edit either
 * refuses the text or confirms it and reports a change. The spin box reports through
 * lclValueChanged instead.
 */
#include "BVWidgets/PropertyInputs/PropertyInputNumber.h"

#include "BVCore/Json/JsonWriter.h"
#include "BVCore/Logging/Log.h"
#include "BVCore/Text/String.h"
#include "BVSystem/Text/DecimalComma.h"
#include "BVSystem/Text/NumberText.h"
#include "BVWidgets/Inputs/TypedNumber.h"
#include "BVWidgets/PropertyInputs/PropertyInputDouble.h"
#include "BVWidgets/PropertyInputs/PropertyInputFactory.h"
#include "BVWidgets/PropertyInputs/PropertyInputInt.h"

#include <QToolTip>
#include <algorithm>
#include <charconv>
#include <cmath>

namespace bv {

namespace {

const PropertyInputFactoryRegistrar<PropertyInputInt> intInputRegistrar(PropertyInt::propertyTypeString());
const PropertyInputFactoryRegistrar<PropertyInputDouble> doubleInputRegistrar(PropertyDouble::propertyTypeString());

/// The shortest text that reads back as the same value, so that confirming what is shown changes nothing.
template <typename Number>
QString formatNumber(Number value)
{
    return QString::fromStdString(NumberText::toText(value));
}

/// Decimals enough for the spin box to show the value exactly, and never fewer than the property asks for.
int decimalsToShow(double value, int precision)
{
    // Room for every finite double in fixed notation: the largest has 309 digits before the point,
    // the smallest needs 324 after it.
    char text[512];
    const char* const end = std::to_chars(std::begin(text), std::end(text), value, std::chars_format::fixed).ptr;
    const char* const point = std::find(static_cast<const char*>(text), end, '.');
    // With a precision of 2, 0.125 gives 3 decimals, while 4 has no point and gives 2.
    return std::max(precision, static_cast<int>(point == end ? 0 : end - point - 1));
}

/// What the user has entered behind, before, inside or in place of the three periods of the placeholder.
QString removePlaceholder(const QString& text)
{
    // What remains when one period of the placeholder is deleted: the user is clearing the field.
    if (text == "..")
        return {};
    // The whole placeholder is tried at the front and at the end before a split one. So "...5."
    // gives "5."; trying two periods in front first would give ".5". Likewise ".5..." gives ".5",
    // not "5.".
    for (const int before : {3, 0, 2, 1}) {
        if (text.size() > 3 && text.startsWith(QString(before, '.')) && text.endsWith(QString(3 - before, '.')))
            return text.mid(before, text.size() - 3);
    }
    return text;
}

} // namespace

template <typename Kind, typename Number, typename Box>
PropertyInputNumber<Kind, Number, Box>::PropertyInputNumber(QWidget* parent) : m_parentWidget(parent)
{
    useSpinBox();
}

template <typename Kind, typename Number, typename Box>
void PropertyInputNumber<Kind, Number, Box>::addPropertyInputValueToJson(JsonValue& object, const char* name,
                                                                         JsonAllocator& allocator)
{
    // A refused text gives no member, so that the receiver refuses the missing value rather than one nobody typed.
    if (const std::optional<Number> value = readValue())
        json::Writer(object, allocator).add(name, *value);
    else
        BV_LOG_AS(qualify("addPropertyInputValueToJson"), WARNING_LOG, getInputErrorText().toStdString());
}

template <typename Kind, typename Number, typename Box>
QVariant PropertyInputNumber<Kind, Number, Box>::getCurrentValue() const
{
    // A refused text gives an invalid variant, whose empty string leaves the value out of the tool
    // tip.
    const std::optional<Number> value = readValue();
    return value ? QVariant(*value) : QVariant();
}

// Always gives a number: the one entered, else the last confirmed one, else zero. With "abc" typed
// over a confirmed 5 it is still 5, so callers that must notice a refusal need getInputErrorText.
template <typename Kind, typename Number, typename Box>
Number PropertyInputNumber<Kind, Number, Box>::getValue() const
{
    return readValue().value_or(m_shownValue.value_or(Number{}));
}

template <typename Kind, typename Number, typename Box>
std::unique_ptr<Property> PropertyInputNumber<Kind, Number, Box>::createPropertyConfiguration() const
{
    auto property = std::make_unique<Kind>(data());
    property->setRange(m_min, m_max);
    if constexpr (std::is_floating_point_v<Number>)
        property->setMinExcluded(m_isMinExcluded);
    property->setValue(getValue());
    // The line of text keeps neither suffix nor precision. The precision passed on is the one the
    // property asked for, not the decimals the box may have been raised to.
    if (m_spinBox) {
        property->setSuffix(m_spinBox->suffix().toStdString());
        if constexpr (std::is_floating_point_v<Number>)
            property->setPrecision(m_precision);
    }
    return property;
}

template <typename Kind, typename Number, typename Box>
bool PropertyInputNumber<Kind, Number, Box>::setupFromConfiguration(const Property* configuration)
{
    const auto* property = beginSetup<Kind>(configuration);
    if (!property)
        return false;

    // Kept here because the line of text has no range of its own; hasInputError tests against
    // these members.
    m_min = property->getMin();
    m_max = property->getMax();
    if constexpr (std::is_floating_point_v<Number>)
        m_isMinExcluded = property->isMinExcluded();
    if (allowsCustomValues()) {
        useLineEdit();
        showInLine(property->getValue());
        const QSignalBlocker silence(m_lineEdit.get());
        // The number is written first and then covered by the placeholder, so m_exactValue still
        // holds the property's value.
        m_lineEdit->setText(getTextToShow(m_lineEdit->text()));
        // With no shown value, any number the user confirms counts as a change, even the one the
        // property holds.
        if (hasMultipleValues())
            m_shownValue.reset();
        m_lineEdit->setReadOnly(isReadOnly());
    } else {
        useSpinBox();
        const QSignalBlocker silence(m_spinBox.get());
        // The spin box rounds what it is given to its decimals; a stored value that needs more keeps them.
        if constexpr (std::is_floating_point_v<Number>) {
            m_precision = property->getPrecision();
            // Comes before the range and the value, which would otherwise be rounded to the
            // decimals of the previous setup.
            m_spinBox->setDecimals(decimalsToShow(property->getValue(), m_precision));
        }
        m_spinBox->setFieldName(QString::fromStdString(data().getPropertyName()));
        m_spinBox->setRange(m_min, m_max);
        m_spinBox->setValue(property->getValue());
        // Read back from the box, which may have limited or rounded the value; lclValueChanged
        // compares with what the box holds.
        m_spinBoxStart = m_spinBox->value();
        m_spinBox->setSuffix(QString::fromStdString(property->getSuffix()));
        // Empty for a single value. A text here is also how lclValueChanged knows that multiple
        // values were shown.
        m_spinBox->setSpecialValueText(getTextToShow({}));
        m_spinBox->setReadOnly(isReadOnly());
    }
    updateToolTip();
    return true;
}

// Shows a value set by the program. Signals are blocked on both paths, so nothing is reported and
// the data is not marked as changed.
template <typename Kind, typename Number, typename Box>
void PropertyInputNumber<Kind, Number, Box>::setValue(Number value)
{
    // Cleared before the tool tip is renewed, since that leaves out the value while the flag is
    // set.
    data().setPropertyFlag(PropertyBase::HasMultipleValues, false);
    if (m_lineEdit) {
        showInLine(value);
    } else {
        const QSignalBlocker silence(m_spinBox.get());
        m_spinBox->setSpecialValueText({});
        if constexpr (std::is_floating_point_v<Number>)
            m_spinBox->setDecimals(decimalsToShow(value, m_precision));
        m_spinBox->setValue(value);
        m_spinBoxStart = m_spinBox->value();
    }
    updateToolTip();
}

template <typename Kind, typename Number, typename Box>
QString PropertyInputNumber<Kind, Number, Box>::getInputErrorText() const
{
    // A spin box keeps a refused text as typed, and knows its reason.
    if (m_spinBox)
        return m_spinBox->getInputErrorText();
    if (!hasInputError())
        return {};
    const std::string text = m_lineEdit->text().toStdString();
    const std::string quoted = "\"" + text + "\" for \"" + data().getPropertyName() + "\" ";
    // Asked for first, so that an explanation of the comma wins over the general messages below.
    const std::optional<std::string> comma = std::is_integral_v<Number>
                                                 ? NumberText::explainDecimalCommaInWholeNumber(text)
                                                 : NumberText::explainDecimalComma(text);
    if (comma)
        return QString::fromStdString(quoted + *comma);
    std::string range = "lies outside the range " + NumberText::toText(m_min) + " to " + NumberText::toText(m_max);
    if constexpr (std::is_floating_point_v<Number>)
        range = "lies outside the range " + NumberText::describeRange(m_min, m_max, m_isMinExcluded);
    // The text is a number of the right type and was still refused, so only the range can be the
    // reason.
    if (readTypedNumber<Number>(m_lineEdit->text()))
        return QString::fromStdString(quoted + range);
    // A whole number too large for the field, or a number too large for any.
    if (const std::optional<double> wide = NumberText::parse<double>(text); wide && std::isfinite(*wide)) {
        // For an int field, 3000000000 is whole and above any maximum, so the range is named; 1.5
        // is not whole and gets the last message.
        if constexpr (std::is_integral_v<Number>) {
            if (*wide == std::floor(*wide) && (*wide < m_min || *wide > m_max))
                return QString::fromStdString(quoted + range);
        }
    }
    if constexpr (std::is_floating_point_v<Number>)
        return QString::fromStdString(quoted + "is not a number; write a number such as 1.5 or 2e-3");
    else
        return QString::fromStdString(quoted + "is not a whole number; write one such as 12");
}

template <typename Kind, typename Number, typename Box>
bool PropertyInputNumber<Kind, Number, Box>::hasInputError() const
{
    // Only the placeholder counts here. The reason for a refused text comes from the box itself.
    if (m_spinBox)
        return m_spinBox->text() == multipleValuesText;
    // What lies outside the range is refused, never replaced by the nearest end.
    const std::optional<Number> value = readTypedNumber<Number>(m_lineEdit->text());
    // With a range of 0 to 10 and the minimum excluded, 0 is refused and 10 accepted.
    return !value || *value < m_min || *value > m_max || (m_isMinExcluded && *value == m_min);
}

template <typename Kind, typename Number, typename Box>
QWidget* PropertyInputNumber<Kind, Number, Box>::getActiveWidget() const
{
    // The cast gives both branches one type, as the two widget classes differ.
    return m_spinBox ? static_cast<QWidget*>(m_spinBox.get()) : m_lineEdit.get();
}

template <typename Kind, typename Number, typename Box>
std::optional<Number> PropertyInputNumber<Kind, Number, Box>::readValue() const
{
    if (m_spinBox)
        return m_spinBox->value();
    // Comes before the check for errors, so a stored value outside the range reads back unchanged
    // until the user edits the text.
    if (m_exactValue)
        return m_exactValue;
    if (hasInputError())
        return std::nullopt;
    return readTypedNumber<Number>(m_lineEdit->text());
}

template <typename Kind, typename Number, typename Box>
void PropertyInputNumber<Kind, Number, Box>::showInLine(Number value)
{
    // Otherwise lclTextChanged would take this text for typing and clear the flag for multiple
    // values, which setup still needs.
    const QSignalBlocker silence(m_lineEdit.get());
    m_shownValue = value;
    m_lineEdit->setText(formatNumber(value));
    m_lineEdit->unsetInputErrorStateProperty();
    m_exactValue = value;
}

template <typename Kind, typename Number, typename Box>
void PropertyInputNumber<Kind, Number, Box>::useLineEdit()
{
    if (m_lineEdit)
        return;
    // The old widget ends here, so a pointer from getQWidget must be fetched again after a setup
    // that changes the kind.
    m_spinBox.reset();
    m_lineEdit.reset(new LineEdit(m_parentWidget));
    if constexpr (std::is_floating_point_v<Number>)
        m_lineEdit->setFocusPolicy(Qt::ClickFocus);
    // Hands the line a test for an unconfirmed edit and the means to undo it.
    m_lineEdit->setTakeBack([this] { return m_lineEdit->text() != getConfirmedText(); }, [this] { takeBackEdit(); });
    connect(m_lineEdit.get(), &LineEdit::textChanged, this, [this] { lclTextChanged(); });
    connect(m_lineEdit.get(), &LineEdit::editingFinished, this, [this] { lclEditingFinishedChanged(); });
}

template <typename Kind, typename Number, typename Box>
QString PropertyInputNumber<Kind, Number, Box>::getConfirmedText() const
{
    // Without a shown value the field stood for several values, until the user typed over the placeholder.
    return m_shownValue ? formatNumber(*m_shownValue) : QString(multipleValuesText);
}

template <typename Kind, typename Number, typename Box>
void PropertyInputNumber<Kind, Number, Box>::takeBackEdit()
{
    if (m_shownValue) {
        showInLine(*m_shownValue);
    } else {
        // The first keystroke cleared the flag. It must be back for the next typing to have the
        // placeholder's periods removed.
        data().setPropertyFlag(PropertyBase::HasMultipleValues, true);
        const QSignalBlocker silence(m_lineEdit.get());
        m_lineEdit->setText(multipleValuesText);
        m_lineEdit->unsetInputErrorStateProperty();
        m_exactValue.reset();
    }
    updateToolTip();
}

template <typename Kind, typename Number, typename Box>
void PropertyInputNumber<Kind, Number, Box>::useSpinBox()
{
    if (m_spinBox)
        return;
    m_lineEdit.reset();
    m_spinBox.reset(new Box(m_parentWidget));
    connect(m_spinBox.get(), &Box::valueChangeCompleted, this, [this] { lclValueChanged(); });
}

template <typename Kind, typename Number, typename Box>
void PropertyInputNumber<Kind, Number, Box>::lclValueChanged()
{
    // Setting the text anew would disturb a user who has only paused in typing.
    const bool showedMultipleValues = !m_spinBox->specialValueText().isEmpty();
    if (showedMultipleValues)
        m_spinBox->setSpecialValueText({});
    // A value edited back to where it started is no change.
    if (!showedMultipleValues && !hasMultipleValues() && m_spinBox->value() == m_spinBoxStart)
        return;
    // Each reported value starts the next comparison: going from 5 to 7 is reported, and so is
    // going back to 5.
    m_spinBoxStart = m_spinBox->value();
    slotValueChanged();
}

template <typename Kind, typename Number, typename Box>
void PropertyInputNumber<Kind, Number, Box>::lclTextChanged()
{
    if (hasMultipleValues()) {
        if (m_lineEdit->text() == multipleValuesText)
            return;
        data().setPropertyFlag(PropertyBase::HasMultipleValues, false);
        // Keeps the corrected text from calling this method again. Typing 7 behind the placeholder
        // gives "...7", which becomes "7".
        const QSignalBlocker silence(m_lineEdit.get());
        m_lineEdit->setText(removePlaceholder(m_lineEdit->text()));
    }
    // From now on the text decides the value. This must precede updateToolTip, which would
    // otherwise show the old one.
    m_exactValue.reset();
    if (hasInputError()) {
        m_lineEdit->setInputErrorStateProperty();
        m_lineEdit->setToolTip(getInputErrorText());
    } else {
        m_lineEdit->unsetInputErrorStateProperty();
        updateToolTip();
    }
}

template <typename Kind, typename Number, typename Box>
void PropertyInputNumber<Kind, Number, Box>::lclEditingFinishedChanged()
{
    // A read-only line can still send editingFinished, and its placeholder would be reported as an
    // error.
    if (isReadOnly())
        return;
    if (hasInputError()) {
        // The red field alone does not say what is wrong.
        const QString reason = getInputErrorText();
        m_lineEdit->setToolTip(reason);
        // Opens at the field's lower left corner, a place that means nothing while the field is
        // hidden.
        if (m_lineEdit->isVisible())
            QToolTip::showText(m_lineEdit->mapToGlobal(QPoint(0, m_lineEdit->height())), reason, m_lineEdit.get());
        BV_LOG_AS(qualify("lclEditingFinishedChanged"), WARNING_LOG, reason.toStdString());
        // The refused text stays for correction, and m_shownValue keeps the last confirmed number.
        return;
    }
    // Confirming what was shown, or another text for the same number, writes nothing.
    const Number value = getValue();
    if (m_shownValue && value == *m_shownValue)
        return;
    // Rewrites the text in its shortest form, "1.50" as "1.5", and confirms it before the change
    // is reported.
    showInLine(value);
    slotValueChanged();
}

// These must follow the definitions above, as only members defined by this point are instantiated.
// A further number type needs its own line here.
template class PropertyInputNumber<PropertyInt, int, SpinBox>;
template class PropertyInputNumber<PropertyDouble, double, DoubleSpinBox>;

} // namespace bv
