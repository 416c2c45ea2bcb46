#include "BVModelEntities/Properties/EntityPropertiesInteger.h"

#include "BVGui/Properties/PropertyInt.h"
#include "BVCore/Json/JsonWholeValue.h"
#include "BVModelEntities/Properties/EntityProperties.h"
#include "BVModelEntities/Properties/StoredValues.h"
#include "BVModelEntities/TemplateDefaults/TemplateDefaultManager.h"

EntityPropertiesInteger* EntityPropertiesInteger::createProperty(const std::string& group, const std::string& name,
                                                                 int32_t value, const std::string& defaultCategory,
                                                                 EntityProperties& properties)
{
    using Limits = std::numeric_limits<int32_t>;
    return createProperty(group, name, value, Limits::lowest(), Limits::max(), defaultCategory, properties);
}

EntityPropertiesInteger* EntityPropertiesInteger::createProperty(const std::string& group, const std::string& name,
                                                                 int32_t value, int32_t min, int32_t max,
                                                                 const std::string& defaultCategory,
                                                                 EntityProperties& properties)
{
    const TemplateDefaultManager& defaults = TemplateDefaultManager::getLoaded(defaultCategory);
    auto property =
        std::make_unique<EntityPropertiesInteger>(name, defaults.getDefaultLong(defaultCategory, name, value));
    property->setRange(min, max);
    return properties.add(std::move(property), group);
}

void EntityPropertiesInteger::addToConfiguration(bv::PropertyGridCfg& grid, const EntityTreeIndex&)
{
    setupPropertyData(grid, createGridProperty<bv::PropertyInt>());
}

void EntityPropertiesInteger::setFromConfiguration(const bv::Property* property, const EntityTreeIndex& root)
{
    EntityPropertiesBase::setFromConfiguration(property, root);
    if (const auto* number = castGridProperty<bv::PropertyInt>(property, "EntityPropertiesInteger"))
        takeNumber(*number).setAllowCustomValues(number->getPropertyFlags().has(bv::Property::AllowCustomValues));
}

void EntityPropertiesInteger::addToJsonObject(bv::JsonValue& object, bv::JsonAllocator& allocator,
                                              const EntityTreeIndex& root)
{
    EntityPropertiesBase::addToJsonObject(object, allocator, root);
    bv::storedValues::writeNumber(*this, object, allocator);
}

void EntityPropertiesInteger::readFromJsonObject(const bv::ConstJsonObject& object, const EntityTreeIndex& root)
{
    EntityPropertiesBase::readFromJsonObject(object, root);
    // A bound is read whole, as the value is: its low 32 bits would be another number.
    const auto read = [&object, this](const char* key, int32_t fallback) {
        const bv::JsonValue* bound = bv::json::find(object, key);
        return bound && bound->IsNumber() ? bv::json::readWholeInt32(object, key, getName())
                                          : static_cast<int32_t>(bv::json::getInt64(object, key, fallback));
    };
    setValue(bv::json::readWholeInt32(object, "Value", getName()));
    bv::storedValues::readNumberSettings(*this, object, read);
}
