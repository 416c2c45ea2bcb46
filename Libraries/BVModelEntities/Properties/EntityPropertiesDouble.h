#pragma once

#include "BVModelEntities/Properties/EntityPropertiesNumber.h"

class BV_MODEL_ENTITIES_EXPORT EntityPropertiesDouble
    : public EntityPropertiesNumber<EntityPropertiesDouble, EntityPropertiesBase::DOUBLE, double> {
public:
    static std::string typeString() { return "double"; }

    /// Appends a property to the set. A default of the project's template, in the given category, replaces the value.
    static EntityPropertiesDouble* createProperty(const std::string& group, const std::string& name, double value,
                                                  const std::string& defaultCategory, EntityProperties& properties);
    static EntityPropertiesDouble* createProperty(const std::string& group, const std::string& name, double value,
                                                  double min, double max, const std::string& defaultCategory,
                                                  EntityProperties& properties);

    using EntityPropertiesNumber::EntityPropertiesNumber;

    int32_t getDecimalPlaces() const { return m_decimalPlaces; }
    EntityPropertiesDouble& setDecimalPlaces(int32_t places) { return change(m_decimalPlaces, places); }

    /// Whether the least value itself lies outside the range, as 0 does for a length or a relative permittivity.
    bool isMinExcluded() const { return m_isMinExcluded; }
    EntityPropertiesDouble& setMinExcluded(bool excluded) { return change(m_isMinExcluded, excluded); }
    /// Whether the value lies within the range.
    bool isInRange(double value) const;
    /// "0 to 10", "above 0" or "above 0 and at most 10".
    std::string describeRange() const;

    void addToConfiguration(bv::PropertyGridCfg& grid, const EntityTreeIndex& root) override;
    void setFromConfiguration(const bv::Property* property, const EntityTreeIndex& root) override;
    void addToJsonObject(bv::JsonValue& object, bv::JsonAllocator& allocator, const EntityTreeIndex& root) override;
    void readFromJsonObject(const bv::ConstJsonObject& object, const EntityTreeIndex& root) override;
    void copySettings(const EntityPropertiesBase* other, const EntityTreeIndex& root) override;

private:
    int32_t m_decimalPlaces = 2;
    bool m_isMinExcluded = false;
};
