/*
 * Holds a project name as a property and carries it between template defaults, the property grid,
 * JSON and other properties of its kind. Routes differ in how they mark the property: creation and
 * the grid go through setValue, loading from JSON writes the text directly, and copying writes it
 * directly and then asks for an update in any case.
 */
#include "BVModelEntities/Properties/EntityPropertiesProjectList.h"

#include "BVCore/Json/Json.h"
#include "BVCore/Json/JsonFields.h"
#include "BVGui/Properties/PropertyStringList.h"
#include "BVModelEntities/Properties/EntityProperties.h"
#include "BVModelEntities/TemplateDefaults/TemplateDefaultManager.h"

template <>
struct bv::json::FieldTable<EntityPropertiesProjectList> {
    // The stored project is taken as it is: only a change by the user makes the owner look at a project afresh.
    static constexpr auto take = [](EntityPropertiesProjectList& list, std::string value) {
        // Bypasses setValue, and with it assignAndMark, so loading does not mark the property.
        // Writing the private member relies on the friend declaration in the class.
        list.m_value = std::move(value);
    };
    static constexpr std::tuple fields{WholeValueField{"Value", &EntityPropertiesProjectList::getValue, take}};
};

EntityPropertiesProjectList*
EntityPropertiesProjectList::createProperty(const std::string& group, const std::string& name, const std::string& value,
                                            const std::string& defaultCategory, EntityProperties& properties)
{
    const TemplateDefaultManager& defaults = TemplateDefaultManager::getLoaded(defaultCategory);
    auto property = std::make_unique<EntityPropertiesProjectList>(name);
    // The inherited constructor takes just the name, so the value is set in a second step.
    property->setValue(defaults.getDefaultString(defaultCategory, name, value));
    return properties.add(std::move(property), group);
}

bool EntityPropertiesProjectList::hasSameValue(const EntityPropertiesBase* other) const
{
    const auto* project = dynamic_cast<const EntityPropertiesProjectList*>(other);
    // A null pointer or a property of another kind fails the cast and counts as different.
    return project && project->m_value == m_value;
}

void EntityPropertiesProjectList::addToConfiguration(bv::PropertyGridCfg& grid, const EntityTreeIndex&)
{
    // The list of choices starts empty with the stored name as the current text; the special type
    // tells the client which list to fill in.
    auto property = std::make_unique<bv::PropertyStringList>(getName(), m_value, std::vector<std::string>());
    property->setSpecialType(specialType);
    setupPropertyData(grid, std::move(property));
}

void EntityPropertiesProjectList::setFromConfiguration(const bv::Property* property, const EntityTreeIndex& root)
{
    EntityPropertiesBase::setFromConfiguration(property, root);
    // If the cast gives null, the stored name stays as it was.
    if (const auto* list = castGridProperty<bv::PropertyStringList>(property, "EntityPropertiesProjectList"))
        setValue(list->getCurrent());
}

void EntityPropertiesProjectList::addToJsonObject(bv::JsonValue& object, bv::JsonAllocator& allocator,
                                                  const EntityTreeIndex& root)
{
    EntityPropertiesBase::addToJsonObject(object, allocator, root);
    bv::json::writeFields({object, allocator}, *this);
}

void EntityPropertiesProjectList::readFromJsonObject(const bv::ConstJsonObject& object, const EntityTreeIndex& root)
{
    EntityPropertiesBase::readFromJsonObject(object, root);
    bv::json::readFields(object, *this);
}

void EntityPropertiesProjectList::copySettings(const EntityPropertiesBase* other, const EntityTreeIndex& root)
{
    // The name is assigned directly here because the update request at the end does not depend on
    // whether it changed.
    EntityPropertiesBase::copySettings(other, root);
    if (const auto* project = dynamic_cast<const EntityPropertiesProjectList*>(other))
        m_value = project->m_value;
    // Choosing the same project again makes the owner look at that project afresh.
    setNeedsUpdate();
}
