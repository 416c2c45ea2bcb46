/*
 * Connects a check box to the property input interface. The box itself holds the value, and its
 * state changes go to the base class, which reports them later.
 */
#include "BVWidgets/PropertyInputs/PropertyInputBool.h"

#include "BVCore/Json/JsonWriter.h"
#include "BVGui/Properties/PropertyBool.h"
#include "BVWidgets/PropertyInputs/PropertyInputFactory.h"

namespace bv {

namespace {

const PropertyInputFactoryRegistrar<PropertyInputBool> boolInputRegistrar(PropertyBool::propertyTypeString());

} // namespace

PropertyInputBool::PropertyInputBool(QWidget* parent) : m_checkBox(new CheckBox(parent))
{
    // Keeps both Tab and clicks from moving the focus to the box.
    m_checkBox->setFocusPolicy(Qt::NoFocus);
    connect(m_checkBox.get(), &CheckBox::stateChanged, this, &PropertyInput::slotValueChanged);
}

void PropertyInputBool::addPropertyInputValueToJson(JsonValue& object, const char* name, JsonAllocator& allocator)
{
    json::Writer(object, allocator).add(name, isChecked());
}

QVariant PropertyInputBool::getCurrentValue() const
{
    return isChecked();
}

std::unique_ptr<Property> PropertyInputBool::createPropertyConfiguration() const
{
    auto property = std::make_unique<PropertyBool>(data());
    property->setValue(isChecked());
    return property;
}

bool PropertyInputBool::setupFromConfiguration(const Property* configuration)
{
    const auto* property = beginSetup<PropertyBool>(configuration);
    if (!property)
        return false;

    // Without this, showing the property would count as an edit and clear its flag for multiple
    // values.
    const QSignalBlocker silence(m_checkBox.get());
    const Qt::CheckState state = property->getValue() ? Qt::Checked : Qt::Unchecked;
    // Set at every setup, so that a box used before for multiple values goes back to two states.
    m_checkBox->setTristate(hasMultipleValues());
    m_checkBox->setCheckState(hasMultipleValues() ? Qt::PartiallyChecked : state);
    m_checkBox->setEnabled(!isReadOnly());
    updateToolTip();
    return true;
}

} // namespace bv
