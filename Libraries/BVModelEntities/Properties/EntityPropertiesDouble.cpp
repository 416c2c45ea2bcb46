#include "BVModelEntities/Properties/EntityPropertiesDouble.h"

#include "BVGui/Properties/PropertyDouble.h"
#include "BVCore/Json/JsonWholeValue.h"
#include "BVModelEntities/Properties/EntityProperties.h"
#include "BVModelEntities/Properties/StoredValues.h"
#include "BVModelEntities/TemplateDefaults/TemplateDefaultManager.h"
#include "BVSystem/Text/NumberText.h"

EntityPropertiesDouble* EntityPropertiesDouble::createProperty(const std::string& group, const std::string& name,
                                                               double value, const std::string& defaultCategory,
                                                               EntityProperties& properties)
{
    using Limits = std::numeric_limits<double>;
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
    property->setRange(min, max);
    return properties.add(std::move(property), group);
}

bool EntityPropertiesDouble::isInRange(double value) const
{
    return (m_isMinExcluded ? value > getMin() : value >= getMin()) && value <= getMax();
}

std::string EntityPropertiesDouble::describeRange() const
{
    return bv::NumberText::describeRange(getMin(), getMax(), m_isMinExcluded);
}

void EntityPropertiesDouble::addToConfiguration(bv::PropertyGridCfg& grid, const EntityTreeIndex&)
{
    auto property = createGridProperty<bv::PropertyDouble>();
    property->setPrecision(m_decimalPlaces);
    property->setMinExcluded(m_isMinExcluded);
    setupPropertyData(grid, std::move(property));
}

void EntityPropertiesDouble::setFromConfiguration(const bv::Property* property, const EntityTreeIndex& root)
{
    EntityPropertiesBase::setFromConfiguration(property, root);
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
    bv::storedValues::writeNumber(*this, object, allocator).add("Decimals", m_decimalPlaces);
    // Written only where it is set, so that the entities of every other range read as they always did.
    if (m_isMinExcluded)
        bv::json::Writer(object, allocator).add("MinExcluded", true);
}

void EntityPropertiesDouble::readFromJsonObject(const bv::ConstJsonObject& object, const EntityTreeIndex& root)
{
    EntityPropertiesBase::readFromJsonObject(object, root);
    setValue(bv::json::readWholeDouble(object, "Value", getName()));
    bv::storedValues::readNumberSettings(*this, object, [&object](const char* key, double widest) {
        // An infinite bound is null in a JSON text.
        return bv::json::isNull(object, key) ? widest : bv::storedValues::getNumber(object, key, widest);
    });
    if (bv::json::exists(object, "Decimals"))
        setDecimalPlaces(bv::json::getInt(object, "Decimals"));
    if (bv::json::exists(object, "MinExcluded"))
        setMinExcluded(bv::json::getBool(object, "MinExcluded"));
}

void EntityPropertiesDouble::copySettings(const EntityPropertiesBase* other, const EntityTreeIndex& root)
{
    EntityPropertiesNumber::copySettings(other, root);
    if (const auto* number = dynamic_cast<const EntityPropertiesDouble*>(other))
        setDecimalPlaces(number->m_decimalPlaces).setMinExcluded(number->m_isMinExcluded);
}
