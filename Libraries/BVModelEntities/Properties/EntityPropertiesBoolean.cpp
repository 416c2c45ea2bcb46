/*
 * Carries a flag between an entity's property, the property grid and the stored JSON form. The
 * overrides that take data in let the base class handle the shared settings first and then pass
 * the flag to setValue, so a different value marks the property and an equal one adds no mark.
 */
#include "BVModelEntities/Properties/EntityPropertiesBoolean.h"

#include "BVCore/Json/Json.h"
#include "BVCore/Json/JsonFields.h"
#include "BVGui/Properties/PropertyBool.h"
#include "BVModelEntities/Properties/EntityProperties.h"
#include "BVModelEntities/TemplateDefaults/TemplateDefaultManager.h"

// One table serves both writeFields and readFields, so the key cannot differ between them.
template <>
struct bv::json::FieldTable<EntityPropertiesBoolean> {
    static constexpr std::tuple fields{
        WholeValueField{"Value", &EntityPropertiesBoolean::getValue, &EntityPropertiesBoolean::setValue}};
};

EntityPropertiesBoolean* EntityPropertiesBoolean::createProperty(const std::string& group, const std::string& name,
                                                                 bool value, const std::string& defaultCategory,
                                                                 EntityProperties& properties)
{
    // The lookup goes by category and property name, and the caller's value is handed in as the
    // fallback.
    const TemplateDefaultManager& defaults = TemplateDefaultManager::getLoaded(defaultCategory);
    return properties.add(
        std::make_unique<EntityPropertiesBoolean>(name, defaults.getDefaultBool(defaultCategory, name, value)), group);
}

bool EntityPropertiesBoolean::hasSameValue(const EntityPropertiesBase* other) const
{
    // Null and a property of another type both fail the cast, so they count as different.
    const auto* flag = dynamic_cast<const EntityPropertiesBoolean*>(other);
    return flag && flag->m_value == m_value;
}

void EntityPropertiesBoolean::addToConfiguration(bv::PropertyGridCfg& grid, const EntityTreeIndex&)
{
    setupPropertyData(grid, std::make_unique<bv::PropertyBool>(getName(), m_value));
}

void EntityPropertiesBoolean::setFromConfiguration(const bv::Property* property, const EntityTreeIndex& root)
{
    EntityPropertiesBase::setFromConfiguration(property, root);
    // A grid property of another kind is logged and leaves the flag as it was.
    if (const auto* flag = castGridProperty<bv::PropertyBool>(property, "EntityPropertiesBoolean"))
        setValue(flag->getValue());
}

void EntityPropertiesBoolean::addToJsonObject(bv::JsonValue& object, bv::JsonAllocator& allocator,
                                              const EntityTreeIndex& root)
{
    EntityPropertiesBase::addToJsonObject(object, allocator, root);
    bv::json::writeFields({object, allocator}, *this);
}

void EntityPropertiesBoolean::readFromJsonObject(const bv::ConstJsonObject& object, const EntityTreeIndex& root)
{
    EntityPropertiesBase::readFromJsonObject(object, root);
    bv::json::readFields(object, *this);
}

void EntityPropertiesBoolean::copySettings(const EntityPropertiesBase* other, const EntityTreeIndex& root)
{
    // The base goes first because it takes the other's update mark, which could otherwise replace
    // the mark that a differing flag sets below.
    EntityPropertiesBase::copySettings(other, root);
    if (const auto* flag = dynamic_cast<const EntityPropertiesBoolean*>(other))
        setValue(flag->m_value);
}
