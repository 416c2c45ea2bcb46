/*
 * Implements a text property with two display settings, a multi-line flag and a placeholder.
 * Creation takes the value and both settings from the template defaults, and the grid, JSON and
 * copySettings carry all three. Assignment differs from copySettings: it takes the value and
 * leaves the display settings alone. The setters of the two settings return the property, which
 * lets the transfers chain them and finish with setValue.
 */
#include "BVModelEntities/Properties/EntityPropertiesString.h"

#include "BVCore/Json/Json.h"
#include "BVCore/Json/JsonFields.h"
#include "BVGui/Properties/PropertyString.h"
#include "BVModelEntities/Properties/EntityProperties.h"
#include "BVModelEntities/TemplateDefaults/TemplateDefaultManager.h"

template <>
struct bv::json::FieldTable<EntityPropertiesString> {
    using Text = EntityPropertiesString;
    // No read order is given, as none of these setters looks at a field that another one sets.
    static constexpr std::tuple fields{
        WholeValueField{"Value", &Text::getValue, &Text::setValue},
        AccessorField{"IsMultiline", &Text::getIsMultiline, &Text::setIsMultiline},
        AccessorField{"PlaceholderText", &Text::getPlaceholderText, &Text::setPlaceholderText}};
};

EntityPropertiesString* EntityPropertiesString::createProperty(const std::string& group, const std::string& name,
                                                               const std::string& value,
                                                               const std::string& defaultCategory,
                                                               EntityProperties& properties)
{
    const TemplateDefaultManager& defaults = TemplateDefaultManager::getLoaded(defaultCategory);
    // The value goes in through the constructor, so unlike the two settings below it does not pass
    // through assignAndMark.
    auto property =
        std::make_unique<EntityPropertiesString>(name, defaults.getDefaultString(defaultCategory, name, value));
    // The settings have keys derived from the name: a property "Note" looks up "Note_Multiline"
    // and "Note_Placeholder" in the same category. Without such defaults it is single-line and has
    // no placeholder.
    property->setIsMultiline(defaults.getDefaultBool(defaultCategory, name + "_Multiline", false));
    property->setPlaceholderText(defaults.getDefaultString(defaultCategory, name + "_Placeholder", ""));
    // Ownership moves to the set, and the caller gets a pointer for access.
    return properties.add(std::move(property), group);
}

EntityPropertiesString& EntityPropertiesString::operator=(const EntityPropertiesString& other)
{
    // The base part is assigned explicitly because a hand-written assignment operator does not do
    // so by itself.
    EntityPropertiesBase::operator=(other);
    m_value = other.m_value;
    return *this;
}

EntityPropertiesString& EntityPropertiesString::setIsMultiline(bool isMultiline)
{
    assignAndMark(m_isMultiline, isMultiline);
    return *this;
}

EntityPropertiesString& EntityPropertiesString::setPlaceholderText(const std::string& text)
{
    assignAndMark(m_placeholderText, text);
    return *this;
}

bool EntityPropertiesString::hasSameValue(const EntityPropertiesBase* other) const
{
    const auto* text = dynamic_cast<const EntityPropertiesString*>(other);
    // Compares the text alone; two properties that differ in placeholder or multi-line flag still
    // have the same value. Null or another kind gives false.
    return text && text->m_value == m_value;
}

void EntityPropertiesString::addToConfiguration(bv::PropertyGridCfg& grid, const EntityTreeIndex&)
{
    auto property = std::make_unique<bv::PropertyString>(getName(), m_value);
    property->setMultiline(m_isMultiline);
    property->setPlaceholderText(m_placeholderText);
    setupPropertyData(grid, std::move(property));
}

void EntityPropertiesString::setFromConfiguration(const bv::Property* property, const EntityTreeIndex& root)
{
    EntityPropertiesBase::setFromConfiguration(property, root);
    // setValue comes last because it returns nothing and so ends the chain. If the cast fails, all
    // three fields stay as they were.
    if (const auto* text = castGridProperty<bv::PropertyString>(property, "EntityPropertiesString"))
        setIsMultiline(text->isMultiline()).setPlaceholderText(text->getPlaceholderText()).setValue(text->getValue());
}

void EntityPropertiesString::addToJsonObject(bv::JsonValue& object, bv::JsonAllocator& allocator,
                                             const EntityTreeIndex& root)
{
    EntityPropertiesBase::addToJsonObject(object, allocator, root);
    bv::json::writeFields({object, allocator}, *this);
}

void EntityPropertiesString::readFromJsonObject(const bv::ConstJsonObject& object, const EntityTreeIndex& root)
{
    EntityPropertiesBase::readFromJsonObject(object, root);
    bv::json::readFields(object, *this);
}

void EntityPropertiesString::copySettings(const EntityPropertiesBase* other, const EntityTreeIndex& root)
{
    EntityPropertiesBase::copySettings(other, root);
    // Copies the display settings too, which operator= does not.
    if (const auto* text = dynamic_cast<const EntityPropertiesString*>(other))
        setIsMultiline(text->m_isMultiline).setPlaceholderText(text->m_placeholderText).setValue(text->m_value);
}
