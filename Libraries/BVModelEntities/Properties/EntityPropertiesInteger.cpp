/*
 * Creates a whole-number property and carries it to and from the property grid and JSON. On
 * creation a template default may replace the given value, then the range is set and the property
 * set takes ownership. Each transfer to or from JSON, and each read from the grid, runs the base
 * class's part first and then the number's own fields. The JSON side is driven by the field table
 * below, the grid side by helpers of the number base class.
 */
#include "BVModelEntities/Properties/EntityPropertiesInteger.h"

#include "BVCore/Json/JsonFields.h"
#include "BVGui/Properties/PropertyInt.h"
#include "BVModelEntities/Properties/EntityProperties.h"
#include "BVModelEntities/Properties/StoredValues.h"
#include "BVModelEntities/TemplateDefaults/TemplateDefaultManager.h"

template <>
struct bv::json::FieldTable<EntityPropertiesInteger> {
    // A bound is read whole, as the value is: its low 32 bits would be another number.
    static constexpr auto readBound = [](const ConstJsonObject& object, const char* key,
                                         const EntityPropertiesInteger& number, int32_t widest) {
        // A bound that is missing or not a JSON number goes to getInt64 with `widest` as the
        // fallback. A number is read whole: the low 32 bits of 4294967301, for instance, would be
        // 5.
        const JsonValue* bound = find(object, key);
        return bound && bound->IsNumber() ? readWholeInt32(object, key, number.getName())
                                          : static_cast<int32_t>(getInt64(object, key, widest));
    };
    static constexpr std::tuple fields = storedValues::numberFields<EntityPropertiesInteger>(readBound);
    static constexpr auto readOrder = storedValues::numberReadOrder;
};

EntityPropertiesInteger* EntityPropertiesInteger::createProperty(const std::string& group, const std::string& name,
                                                                 int32_t value, const std::string& defaultCategory,
                                                                 EntityProperties& properties)
{
    using Limits = std::numeric_limits<int32_t>;
    // Without given bounds the range is all of int32_t, -2147483648 to 2147483647.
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
    // Sets the two bounds and leaves the value as constructed.
    property->setRange(min, max);
    // The set owns the property from here on; the returned pointer is for access and must not be
    // deleted.
    return properties.add(std::move(property), group);
}

void EntityPropertiesInteger::addToConfiguration(bv::PropertyGridCfg& grid, const EntityTreeIndex&)
{
    setupPropertyData(grid, createGridProperty<bv::PropertyInt>());
}

void EntityPropertiesInteger::setFromConfiguration(const bv::Property* property, const EntityTreeIndex& root)
{
    EntityPropertiesBase::setFromConfiguration(property, root);
    // On a failed cast the number keeps its value, range, suffix and flag. The custom-value flag
    // is set apart from takeNumber because a grid property holds it among its flags, while an
    // entity property has a getter.
    if (const auto* number = castGridProperty<bv::PropertyInt>(property, "EntityPropertiesInteger"))
        takeNumber(*number).setAllowCustomValues(number->getPropertyFlags().has(bv::Property::AllowCustomValues));
}

void EntityPropertiesInteger::addToJsonObject(bv::JsonValue& object, bv::JsonAllocator& allocator,
                                              const EntityTreeIndex& root)
{
    EntityPropertiesBase::addToJsonObject(object, allocator, root);
    bv::json::writeFields({object, allocator}, *this);
}

void EntityPropertiesInteger::readFromJsonObject(const bv::ConstJsonObject& object, const EntityTreeIndex& root)
{
    EntityPropertiesBase::readFromJsonObject(object, root);
    bv::json::readFields(object, *this);
}
