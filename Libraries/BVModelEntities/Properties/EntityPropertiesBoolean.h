/*
 * An entity property that holds a single flag, false unless a value is given. EntityPropertiesKind
 * supplies the copy and the type, and the overrides add the flag to what the base class shows,
 * stores and copies.
 */
#pragma once

#include "BVModelEntities/Properties/EntityPropertiesBase.h"

class BV_MODEL_ENTITIES_EXPORT EntityPropertiesBoolean
    : public EntityPropertiesKind<EntityPropertiesBoolean, EntityPropertiesBase::BOOLEAN> {
public:
    // Must stay static under this name, since getTypeString in EntityPropertiesKind calls it on
    // the class.
    static std::string typeString() { return "boolean"; }

    /// Appends a property to the set. A default of the project's template, in the given category, replaces the value.
    static EntityPropertiesBoolean* createProperty(const std::string& group, const std::string& name, bool value,
                                                   const std::string& defaultCategory, EntityProperties& properties);

    EntityPropertiesBoolean() = default;
    // Sets the flag directly and so marks nothing, unlike setValue.
    EntityPropertiesBoolean(std::string name, bool value) : EntityPropertiesKind(std::move(name)), m_value(value) {}

    bool getValue() const { return m_value; }
    // The way in for changes after construction: true over true returns early, true over false
    // marks.
    void setValue(bool value) { assignAndMark(m_value, value); }

    bool hasSameValue(const EntityPropertiesBase* other) const override;
    void addToConfiguration(bv::PropertyGridCfg& grid, const EntityTreeIndex& root) override;
    void setFromConfiguration(const bv::Property* property, const EntityTreeIndex& root) override;
    void addToJsonObject(bv::JsonValue& object, bv::JsonAllocator& allocator, const EntityTreeIndex& root) override;
    void readFromJsonObject(const bv::ConstJsonObject& object, const EntityTreeIndex& root) override;
    void copySettings(const EntityPropertiesBase* other, const EntityTreeIndex& root) override;

private:
    bool m_value = false;
};
