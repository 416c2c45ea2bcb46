/*
 * Shows a colour property on a button and reads the colour back from it for the JSON, the variant
 * and the new property. A colour picked by the user arrives through colorChanged and is reported
 * by the base class.
 */
#include "BVWidgets/PropertyInputs/PropertyInputColor.h"

#include "BVCore/Json/JsonWriter.h"
#include "BVGui/Properties/PropertyColor.h"
#include "BVWidgets/Controls/PushButton.h"
#include "BVWidgets/PropertyInputs/PropertyInputFactory.h"

namespace bv {

namespace {

const PropertyInputFactoryRegistrar<PropertyInputColor> colorInputRegistrar(PropertyColor::propertyTypeString());

} // namespace

PropertyInputColor::PropertyInputColor(QWidget* parent) : m_button(new ColorPickButton(parent))
{
    m_button->setContentsMargins({});
    m_button->getPushButton()->setObjectName("BV_PropertyInputColor_Button");
    connect(m_button.get(), &ColorPickButton::colorChanged, this, &PropertyInput::slotValueChanged);
}

void PropertyInputColor::addPropertyInputValueToJson(JsonValue& object, const char* name, JsonAllocator& allocator)
{
    json::Writer(object, allocator).add(name, getBVColor());
}

QVariant PropertyInputColor::getCurrentValue() const
{
    return getColor();
}

std::unique_ptr<Property> PropertyInputColor::createPropertyConfiguration() const
{
    auto property = std::make_unique<PropertyColor>(data());
    property->setValue(getBVColor());
    return property;
}

bool PropertyInputColor::setupFromConfiguration(const Property* configuration)
{
    const auto* property = beginSetup<PropertyColor>(configuration);
    if (!property)
        return false;

    // Needs no signal blocker, since setting the colour reports nothing.
    m_button->setColor(property->getValue());
    m_button->setEditAlpha(property->getIncludeAlpha());
    // Changes the text only: the button keeps the colour set above, so reading the input for
    // multiple values gives the colour of the property it was set up with.
    if (hasMultipleValues())
        m_button->replaceButtonText(multipleValuesText);
    m_button->getPushButton()->setEnabled(!isReadOnly());
    updateToolTip();
    return true;
}

} // namespace bv
