/*
 * Declares the int32_t form of the number property, adding creation, grid transfer and JSON
 * transfer to the value and range handling it inherits.
 */
#pragma once

#include "BVModelEntities/Properties/EntityPropertiesNumber.h"

// Passes itself to the base as `Kind`, so inherited setters return EntityPropertiesInteger& and
// can be chained. Copying settings and comparing values also come from the base, which casts the
// other property to this type.
class BV_MODEL_ENTITIES_EXPORT EntityPropertiesInteger
    : public EntityPropertiesNumber<EntityPropertiesInteger, EntityPropertiesBase::INTEGER, int32_t> {
public:
    static std::string typeString() { return "integer"; }

    /// Appends a property to the set. A default of the project's template, in the given category, replaces the value.
    static EntityPropertiesInteger* createProperty(const std::string& group, const std::string& name, int32_t value,
                                                   const std::string& defaultCategory, EntityProperties& properties);
    // The bounds are stored beside the value and do not clamp it; setValueInRange is the setter
    // that checks against them.
    static EntityPropertiesInteger* createProperty(const std::string& group, const std::string& name, int32_t value,
                                                   int32_t min, int32_t max, const std::string& defaultCategory,
                                                   EntityProperties& properties);

    using EntityPropertiesNumber::EntityPropertiesNumber;

    void addToConfiguration(bv::PropertyGridCfg& grid, const EntityTreeIndex& root) override;
    void setFromConfiguration(const bv::Property* property, const EntityTreeIndex& root) override;
    void addToJsonObject(bv::JsonValue& object, bv::JsonAllocator& allocator, const EntityTreeIndex& root) override;
    void readFromJsonObject(const bv::ConstJsonObject& object, const EntityTreeIndex& root) override;
};
