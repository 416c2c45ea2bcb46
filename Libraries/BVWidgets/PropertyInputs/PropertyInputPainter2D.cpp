/*
 * Lets a painter property be edited through a button and turned back into a property, JSON or a
 * variant. Setup copies painter, filter and editability from the property to the button, which
 * then holds the only state. Its change signal goes straight to the base class, and the
 * conversions read the button afresh.
 */
#include "BVWidgets/PropertyInputs/PropertyInputPainter2D.h"

#include "BVCore/Json/JsonWriter.h"
#include "BVGui/Properties/PropertyPainter2D.h"
#include "BVWidgets/Controls/PushButton.h"
#include "BVWidgets/PropertyInputs/PropertyInputFactory.h"

namespace bv {

namespace {

// Constructed during static initialization, so the type string is tied to this input without any
// explicit call.
const PropertyInputFactoryRegistrar<PropertyInputPainter2D>
    painter2DInputRegistrar(PropertyPainter2D::propertyTypeString());

} // namespace

PropertyInputPainter2D::PropertyInputPainter2D(QWidget* parent) : m_button(new Painter2DEditButton(parent))
{
    m_button->getPushButton()->setObjectName("BV_PropertyInputPainter2D_Button");
    connect(m_button.get(), &Painter2DEditButton::painter2DChanged, this, &PropertyInput::slotValueChanged);
}

void PropertyInputPainter2D::addPropertyInputValueToJson(JsonValue& object, const char* name, JsonAllocator& allocator)
{
    json::Writer(object, allocator).add(name, getPainter());
}

QVariant PropertyInputPainter2D::getCurrentValue() const
{
    // No painter gives an empty byte array, not the text of an empty JSON object.
    return getPainter() ? QByteArray::fromStdString(getPainter()->toJson()) : QByteArray();
}

std::unique_ptr<Property> PropertyInputPainter2D::createPropertyConfiguration() const
{
    auto property = std::make_unique<PropertyPainter2D>(data());
    // The configuration gets a copy, so it does not share the button's painter.
    if (getPainter())
        property->setPainter(getPainter()->createCopy());
    property->setFilter(m_button->getFilter());
    return property;
}

bool PropertyInputPainter2D::setupFromConfiguration(const Property* configuration)
{
    const auto* property = beginSetup<PropertyPainter2D>(configuration);
    if (!property)
        return false;

    m_button->setPainter(property->getPainter());
    m_button->setFilter(property->getFilter());
    if (hasMultipleValues())
        m_button->replaceButtonText(multipleValuesText);
    m_button->getPushButton()->setEnabled(!isReadOnly());
    updateToolTip();
    return true;
}

QWidget* PropertyInputPainter2D::getEditor()
{
    return m_button->getPushButton();
}

} // namespace bv
