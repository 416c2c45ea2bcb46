#include "BVWidgets/PropertyInputs/PropertyInputNumber.h"

#include "BVCore/Json/JsonWriter.h"
#include "BVCore/Logging/Log.h"
#include "BVCore/Text/String.h"
#include "BVWidgets/PropertyInputs/PropertyInputDouble.h"
#include "BVWidgets/PropertyInputs/PropertyInputFactory.h"
#include "BVWidgets/PropertyInputs/PropertyInputInt.h"

namespace bv {

namespace {

const PropertyInputFactoryRegistrar<PropertyInputInt> intInputRegistrar(PropertyInt::propertyTypeString());
const PropertyInputFactoryRegistrar<PropertyInputDouble> doubleInputRegistrar(PropertyDouble::propertyTypeString());

template <typename Number>
std::optional<Number> parseTypedNumber(const QString& text)
{
    bool failed = false;
    const auto number = String::toNumber<Number>(text.toStdString(), failed);
    return failed ? std::nullopt : std::optional(number);
}

/// What the user has entered behind, before, inside or in place of the three periods of the placeholder.
QString removePlaceholder(const QString& text)
{
    if (text == "..")
        return {};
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
    json::Writer(object, allocator).add(name, readValue("addPropertyInputValueToJson"));
}

template <typename Kind, typename Number, typename Box>
QVariant PropertyInputNumber<Kind, Number, Box>::getCurrentValue() const
{
    return readValue("getCurrentValue");
}

template <typename Kind, typename Number, typename Box>
std::unique_ptr<Property> PropertyInputNumber<Kind, Number, Box>::createPropertyConfiguration() const
{
    auto property = std::make_unique<Kind>(data());
    property->setRange(m_min, m_max);
    property->setValue(getValue());
    if (m_spinBox) {
        property->setSuffix(m_spinBox->suffix().toStdString());
        if constexpr (std::is_floating_point_v<Number>)
            property->setPrecision(m_spinBox->decimals());
    }
    return property;
}

template <typename Kind, typename Number, typename Box>
bool PropertyInputNumber<Kind, Number, Box>::setupFromConfiguration(const Property* configuration)
{
    const auto* property = beginSetup<Kind>(configuration);
    if (!property)
        return false;

    m_min = property->getMin();
    m_max = property->getMax();
    if (allowsCustomValues()) {
        useLineEdit();
        showInLine(property->getValue());
        const QSignalBlocker silence(m_lineEdit.get());
        m_lineEdit->setText(getTextToShow(m_lineEdit->text()));
        m_lineEdit->setReadOnly(isReadOnly());
    } else {
        useSpinBox();
        const QSignalBlocker silence(m_spinBox.get());
        if constexpr (std::is_floating_point_v<Number>)
            m_spinBox->setDecimals(property->getPrecision());
        m_spinBox->setRange(m_min, m_max);
        m_spinBox->setValue(property->getValue());
        m_spinBox->setSuffix(QString::fromStdString(property->getSuffix()));
        m_spinBox->setSpecialValueText(getTextToShow({}));
        m_spinBox->setReadOnly(isReadOnly());
    }
    updateToolTip();
    return true;
}

template <typename Kind, typename Number, typename Box>
void PropertyInputNumber<Kind, Number, Box>::setValue(Number value)
{
    data().setPropertyFlag(PropertyBase::HasMultipleValues, false);
    if (m_lineEdit) {
        showInLine(value);
    } else {
        const QSignalBlocker silence(m_spinBox.get());
        m_spinBox->setSpecialValueText({});
        m_spinBox->setValue(value);
    }
    updateToolTip();
}

template <typename Kind, typename Number, typename Box>
bool PropertyInputNumber<Kind, Number, Box>::hasInputError() const
{
    return m_spinBox ? m_spinBox->text() == multipleValuesText : !parseTypedNumber<Number>(m_lineEdit->text());
}

template <typename Kind, typename Number, typename Box>
QWidget* PropertyInputNumber<Kind, Number, Box>::getActiveWidget() const
{
    return m_spinBox ? static_cast<QWidget*>(m_spinBox.get()) : m_lineEdit.get();
}

template <typename Kind, typename Number, typename Box>
Number PropertyInputNumber<Kind, Number, Box>::readValue(const char* caller) const
{
    if (m_spinBox)
        return m_spinBox->value();
    const std::optional<Number> value = m_exactValue ? m_exactValue : parseTypedNumber<Number>(m_lineEdit->text());
    if (!value)
        BV_LOG_AS(qualify(caller), WARNING_LOG, "Invalid number format. Defaulting");
    return value.value_or(0);
}

template <typename Kind, typename Number, typename Box>
void PropertyInputNumber<Kind, Number, Box>::showInLine(Number value)
{
    const QSignalBlocker silence(m_lineEdit.get());
    m_lineEdit->setText(QString::number(value));
    m_lineEdit->unsetInputErrorStateProperty();
    m_exactValue = value;
}

template <typename Kind, typename Number, typename Box>
void PropertyInputNumber<Kind, Number, Box>::useLineEdit()
{
    if (m_lineEdit)
        return;
    m_spinBox.reset();
    m_lineEdit.reset(new LineEdit(m_parentWidget));
    if constexpr (std::is_floating_point_v<Number>)
        m_lineEdit->setFocusPolicy(Qt::ClickFocus);
    connect(m_lineEdit.get(), &LineEdit::textChanged, this, [this] { lclTextChanged(); });
    connect(m_lineEdit.get(), &LineEdit::editingFinished, this, [this] { lclEditingFinishedChanged(); });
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
    if (!m_spinBox->specialValueText().isEmpty())
        m_spinBox->setSpecialValueText({});
    slotValueChanged();
}

template <typename Kind, typename Number, typename Box>
void PropertyInputNumber<Kind, Number, Box>::lclTextChanged()
{
    if (hasMultipleValues()) {
        if (m_lineEdit->text() == multipleValuesText)
            return;
        data().setPropertyFlag(PropertyBase::HasMultipleValues, false);
        const QSignalBlocker silence(m_lineEdit.get());
        m_lineEdit->setText(removePlaceholder(m_lineEdit->text()));
    }
    m_exactValue.reset();
    if (hasInputError())
        m_lineEdit->setInputErrorStateProperty();
    else
        m_lineEdit->unsetInputErrorStateProperty();
}

template <typename Kind, typename Number, typename Box>
void PropertyInputNumber<Kind, Number, Box>::lclEditingFinishedChanged()
{
    if (isReadOnly() || hasInputError())
        return;
    if (const Number value = getValue(); value < m_min || value > m_max)
        showInLine(value > m_max ? m_max : m_min);
    slotValueChanged();
}

template class PropertyInputNumber<PropertyInt, int, SpinBox>;
template class PropertyInputNumber<PropertyDouble, double, DoubleSpinBox>;

} // namespace bv
