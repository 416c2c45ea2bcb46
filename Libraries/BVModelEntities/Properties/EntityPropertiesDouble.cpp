/*
 * Handles a floating-point value with a range, a number of decimal places and a lower bound that
 * may itself be excluded. What the number types share is left to EntityPropertiesNumber and the
 * stored number fields, and the code here adds the precision and the excluded bound to each path:
 * creation, grid, JSON and copying.
 */
#include "BVModelEntities/Properties/EntityPropertiesDouble.h"

#include "BVCore/Json/JsonFields.h"
#include "BVGui/Properties/PropertyDouble.h"
#include "BVModelEntities/Properties/EntityProperties.h"
#include "BVModelEntities/Properties/StoredValues.h"
#include "BVModelEntities/TemplateDefaults/TemplateDefaultManager.h"
#include "BVSystem/Text/NumberText.h"

template <>
struct bv::json::FieldTable<EntityPropertiesDouble> {
    using Double = EntityPropertiesDouble;
    // An infinite bound is null in a JSON text.
    static constexpr auto readBound = [](const ConstJsonObject& object, const char* key, const Double&, double widest) {
        // A null bound becomes `widest`, the limit handed in for that end, which is also the
        // fallback for getNumber.
        return isNull(object, key) ? widest : storedValues::getNumber(object, key, widest);
    };
    // "MinExcluded" is written only where it is set, so that the entities of every other range read as they always did.
    static constexpr std::tuple fields =
        std::tuple_cat(storedValues::numberFields<Double>(readBound),
                       std::tuple{AccessorField{"Decimals", &Double::getDecimalPlaces, &Double::setDecimalPlaces},
                                  AccessorFieldIfSet{"MinExcluded", &Double::isMinExcluded, &Double::setMinExcluded}});
    // Positions in the table above, in the order of reading: entry 1 waits until entries 2 and 3
    // are in. The last two, 5 and 6, are "Decimals" and "MinExcluded". A field added to or moved
    // within the table needs this list adjusted.
    static constexpr std::array readOrder{0, 2, 3, 1, 4, 5, 6};
};

EntityPropertiesDouble* EntityPropertiesDouble::createProperty(const std::string& group, const std::string& name,
                                                               double value, const std::string& defaultCategory,
                                                               EntityProperties& properties)
{
    using Limits = std::numeric_limits<double>;
    // The lower limit must be lowest(), since min() of a double is the smallest positive normal
    // number and would shut out 0 and all negative values.
    return createProperty(group, name, value, Limits::lowest(), Limits::max(), defaultCategory, properties);
}

EntityPropertiesDouble* EntityPropertiesDouble::createProperty(const std::string& group, const std::string& name,
                                                               double value, double min, double max,
                                                               const std::string& defaultCategory,
                                                               EntityProperties& properties)
{
    const TemplateDefaultManager& defaults = TemplateDefaultManager::getLoaded(defaultCategory);
    auto property =
        std::make_unique<EntityPropertiesDouble>(name, defaults.getDefaultDouble(defaultCategory, name, value));
    // The range is set before the property is handed over, so the set takes in a finished one.
    property->setRange(min, max);
    return properties.add(std::move(property), group);
}

bool EntityPropertiesDouble::isInRange(double value) const
{
    // The upper bound always belongs to the range. For 0 to 10 with the minimum excluded, 0 fails
    // while 0.001 and 10 pass; without the exclusion 0 passes too. NaN fails either way.
    return (m_isMinExcluded ? value > getMin() : value >= getMin()) && value <= getMax();
}

std::string EntityPropertiesDouble::describeRange() const
{
    return bv::NumberText::describeRange(getMin(), getMax(), m_isMinExcluded);
}

void EntityPropertiesDouble::addToConfiguration(bv::PropertyGridCfg& grid, const EntityTreeIndex&)
{
    auto property = createGridProperty<bv::PropertyDouble>();
    // Both settings travel with the grid property because setFromConfiguration takes them back
    // from it; left out here, they would return as the grid property's own defaults.
    property->setPrecision(m_decimalPlaces);
    property->setMinExcluded(m_isMinExcluded);
    setupPropertyData(grid, std::move(property));
}

void EntityPropertiesDouble::setFromConfiguration(const bv::Property* property, const EntityTreeIndex& root)
{
    EntityPropertiesBase::setFromConfiguration(property, root);
    // For a grid property of another kind the cast logs, and the value, range and format stay
    // untouched.
    if (const auto* number = castGridProperty<bv::PropertyDouble>(property, "EntityPropertiesDouble")) {
        takeNumber(*number).setAllowCustomValues(number->getPropertyFlags().has(bv::Property::AllowCustomValues));
        setDecimalPlaces(number->getPrecision());
        setMinExcluded(number->isMinExcluded());
    }
}

void EntityPropertiesDouble::addToJsonObject(bv::JsonValue& object, bv::JsonAllocator& allocator,
                                             const EntityTreeIndex& root)
{
    EntityPropertiesBase::addToJsonObject(object, allocator, root);
    bv::json::writeFields({object, allocator}, *this);
}

void EntityPropertiesDouble::readFromJsonObject(const bv::ConstJsonObject& object, const EntityTreeIndex& root)
{
    EntityPropertiesBase::readFromJsonObject(object, root);
    bv::json::readFields(object, *this);
}

void EntityPropertiesDouble::copySettings(const EntityPropertiesBase* other, const EntityTreeIndex& root)
{
    // Calls the number class rather than EntityPropertiesBase, so that its share is copied as well
    // and only the two members declared in this class remain.
    EntityPropertiesNumber::copySettings(other, root);
    // A source of another type, such as an integer property, leaves the decimal places and the
    // excluded bound as they are.
    if (const auto* number = dynamic_cast<const EntityPropertiesDouble*>(other))
        setDecimalPlaces(number->m_decimalPlaces).setMinExcluded(number->m_isMinExcluded);
}
