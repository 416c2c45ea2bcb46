#pragma once

#include "BVModelEntities/Properties/EntityPropertiesBase.h"

/// The name of a project. The client fills the grid's list with the user's projects.
class BV_MODEL_ENTITIES_EXPORT EntityPropertiesProjectList
    : public EntityPropertiesKind<EntityPropertiesProjectList, EntityPropertiesBase::PROJECTLIST> {
public:
    static constexpr char specialType[] = "ProjectList";
    static std::string typeString() { return "projectlist"; }

    /// The value that stands for whichever project is open.
    static std::string getCurrentProjectPlaceholder() { return "<Current project>"; }

    /// Appends a property to the set. A default of the project's template, in the given category, replaces the value.
    static EntityPropertiesProjectList* createProperty(const std::string& group, const std::string& name,
                                                       const std::string& value, const std::string& defaultCategory,
                                                       EntityProperties& properties);

    using EntityPropertiesKind::EntityPropertiesKind;

    const std::string& getValue() const { return m_value; }
    void setValue(const std::string& value) { assignAndMark(m_value, value); }

    bool hasSameValue(const EntityPropertiesBase* other) const override;
    void addToConfiguration(bv::PropertyGridCfg& grid, const EntityTreeIndex& root) override;
    void setFromConfiguration(const bv::Property* property, const EntityTreeIndex& root) override;
    void addToJsonObject(bv::JsonValue& object, bv::JsonAllocator& allocator, const EntityTreeIndex& root) override;
    void readFromJsonObject(const bv::ConstJsonObject& object, const EntityTreeIndex& root) override;
    void copySettings(const EntityPropertiesBase* other, const EntityTreeIndex& root) override;

private:
    friend struct bv::json::FieldTable<EntityPropertiesProjectList>;

    std::string m_value;
};
