/*
 * Declares a property that refers either to a child of a container or to one of the fixed texts
 * listed before and after the children. The base class keeps the references to container and
 * value; this class adds the two fixed lists and the handling type of the current choice. Callers
 * usually create the property in a set and then chain addPrefixOption and addSuffixOption on the
 * result.
 */
#pragma once

#include "BVModelEntities/Properties/EntityPropertiesEntityList.h"

/// An entity list that offers the container's direct children between fixed entries, which may be actions.
class BV_MODEL_ENTITIES_EXPORT EntityPropertiesExtendedEntityList
    : public EntityPropertiesKind<EntityPropertiesExtendedEntityList, EntityPropertiesBase::EXTENDEDENTITYLIST,
                                  EntityPropertiesEntityList> {
public:
    using Option = std::pair<std::string, ValueHandlingType>;

    // String lists of several kinds share one grid type, and this text is what selects this class
    // when a property is rebuilt from the grid.
    static constexpr char specialType[] = "ExtendedEntityList";
    /// The grid property's additional data with the fixed entries, as JSON.
    static constexpr char extendedOptionsKey[] = "ExtendedOptions";

    // Compared exactly, including case, with the "Type" of stored JSON, so changing a letter makes
    // stored properties of this kind unknown.
    static std::string typeString() { return "extendedentityList"; }

    /// Appends a property to the set. A default of the project's template replaces the value's name.
    static EntityPropertiesExtendedEntityList* createProperty(const std::string& group, const std::string& name,
                                                              const std::string& containerName, bv::UID containerID,
                                                              const std::string& valueName, bv::UID valueID,
                                                              const std::string& defaultCategory,
                                                              EntityProperties& properties);

    using EntityPropertiesKind::EntityPropertiesKind;

    /// Adding a text that the list has already changes nothing.
    const std::vector<Option>& getPrefixOptions() const { return m_prefixOptions; }
    // Replaces the whole list as given, without the check for repeated texts that addPrefixOption
    // makes.
    void setPrefixOptions(std::vector<Option> options) { m_prefixOptions = std::move(options); }
    EntityPropertiesExtendedEntityList& addPrefixOption(std::string text,
                                                        ValueHandlingType type = ValueHandlingType::Value);
    void clearPrefixOptions() { m_prefixOptions.clear(); }

    const std::vector<Option>& getSuffixOptions() const { return m_suffixOptions; }
    void setSuffixOptions(std::vector<Option> options) { m_suffixOptions = std::move(options); }
    EntityPropertiesExtendedEntityList& addSuffixOption(std::string text,
                                                        ValueHandlingType type = ValueHandlingType::Value);
    void clearSuffixOptions() { m_suffixOptions.clear(); }

    ValueHandlingType getCurrentValueHandlingType() const override { return m_handlingType; }
    // Compares the fixed entries, not the chosen value; other kinds of property count as
    // compatible.
    bool isCompatible(const EntityPropertiesBase* other) const override;
    bool hasSameValue(const EntityPropertiesBase* other) const override;
    void addToConfiguration(bv::PropertyGridCfg& grid, const EntityTreeIndex& root) override;
    void setFromConfiguration(const bv::Property* property, const EntityTreeIndex& root) override;
    void addToJsonObject(bv::JsonValue& object, bv::JsonAllocator& allocator, const EntityTreeIndex& root) override;
    void readFromJsonObject(const bv::ConstJsonObject& object, const EntityTreeIndex& root) override;
    void copySettings(const EntityPropertiesBase* other, const EntityTreeIndex& root) override;

private:
    friend struct bv::json::FieldTable<EntityPropertiesExtendedEntityList>;

    // Prefix entries, direct children, then suffix entries; empty without a tree.
    std::vector<Option> listEntries(const EntityTreeIndex& root) const;

    // Set from the grid and by copySettings, but not stored in JSON, so a property newly built
    // from there starts as a plain value.
    ValueHandlingType m_handlingType = ValueHandlingType::Value;
    // The order matters: it is the order of display, and isCompatible compares it.
    std::vector<Option> m_prefixOptions;
    std::vector<Option> m_suffixOptions;
};
