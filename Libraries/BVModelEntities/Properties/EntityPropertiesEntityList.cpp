/*
 * Lets an entity property refer to another entity, chosen from those in a container. Container and
 * value are each held as a name and an ID, and updateValueAndContainer matches both pairs to the
 * tree: before the property is shown or stored, and after it is read. The options are collected
 * from the container found and narrowed by the offer, which holds the class filter, whether the
 * container itself is included and whether the search goes deeper. Without a root the references
 * stay as they are.
 */
#include "BVModelEntities/Properties/EntityPropertiesEntityList.h"

#include "BVCore/Json/JsonFields.h"
#include "BVCore/Logging/Log.h"
#include "BVGui/Properties/PropertyStringList.h"
#include "BVModelEntities/Entity/EntityContainer.h"
#include "BVModelEntities/Properties/EntityProperties.h"
#include "BVModelEntities/Properties/EntityPropertiesSelection.h"
#include "BVModelEntities/TemplateDefaults/TemplateDefaultManager.h"

#include <optional>

// What is offered, as the stored form and the grid's entity data hold it. What the stored form lacks is not offered.
template <>
struct bv::json::FieldTable<EntityPropertiesEntityList::Offer> {
    using Offer = EntityPropertiesEntityList::Offer;
    static constexpr std::tuple fields{FieldIfPresent{"Filter", &Offer::filter},
                                       FieldIfPresent{"IncludeRoot", &Offer::includeRoot},
                                       FieldIfPresent{"Recursive", &Offer::recursive}};
};

template <>
struct bv::json::FieldTable<EntityPropertiesEntityList> {
    using List = EntityPropertiesEntityList;
    // Both references are repaired against the tree before they are written and after they are read.
    static constexpr auto repair = [](List& list, const EntityTreeIndex& root) { list.updateValueAndContainer(root); };
    // The entries offered, which only the tree knows.
    static constexpr auto listOptions = [](const List& list, const EntityTreeIndex& root) {
        // No value at all means that the entries are unknown for lack of a tree, whereas an empty
        // list means that the tree offers none.
        return root.hasRoot() ? std::optional(list.listOptions(list.findContainer(root))) : std::nullopt;
    };
    // The order matters. The first repair precedes the fields, so that current names and IDs are
    // written, and the last follows them, because it needs the name and the ID of both references.
    static constexpr std::tuple fields{
        BeforeWriting{repair},
        AccessorFieldOrDefault{"ContainerName", &List::getEntityContainerName, &List::setEntityContainerName},
        IdField{"ContainerID", &List::getEntityContainerID, &List::setEntityContainerID},
        WholeValueField{"ValueName", &List::getValueName, &List::setValueName},
        IdField{"ValueID", &List::getValueID, &List::setValueID},
        MembersField{&List::m_offer},
        DerivedValue{"Options", listOptions},
        AfterReading{repair}};
};

EntityPropertiesEntityList* EntityPropertiesEntityList::createProperty(
    const std::string& group, const std::string& name, const std::string& containerName, bv::UID containerID,
    const std::string& valueName, bv::UID valueID, const std::string& defaultCategory, EntityProperties& properties)
{
    const TemplateDefaultManager& defaults = TemplateDefaultManager::getLoaded(defaultCategory);
    const std::string value = defaults.getDefaultString(defaultCategory, name, valueName);
    return properties.add(
        std::make_unique<EntityPropertiesEntityList>(name, containerName, containerID, value, valueID), group);
}

// Takes the references as given. They are matched to the tree only once a later call brings a
// root.
EntityPropertiesEntityList::EntityPropertiesEntityList(std::string name, std::string containerName, bv::UID containerID,
                                                       std::string valueName, bv::UID valueID)
    : EntityPropertiesKind(std::move(name)), m_containerName(std::move(containerName)), m_containerID(containerID),
      m_valueName(std::move(valueName)), m_valueID(valueID)
{}

// The three setters of the offer assign without marking the property, as they change what can be
// chosen and not what is chosen. An empty class name lets entities of every class through.
EntityPropertiesEntityList& EntityPropertiesEntityList::setFilter(std::string className)
{
    m_offer.filter = std::move(className);
    return *this;
}

EntityPropertiesEntityList& EntityPropertiesEntityList::setIncludeRoot(bool includeRoot)
{
    m_offer.includeRoot = includeRoot;
    return *this;
}

// When false, only the direct children of the container are considered.
EntityPropertiesEntityList& EntityPropertiesEntityList::setRecursive(bool recursive)
{
    m_offer.recursive = recursive;
    return *this;
}

// The ID leads and the name is the fallback. If entity 7 was renamed from "A" to "B", a reference
// with 7 and "A" becomes 7 and "B". If 7 is not found but an entity named "A" has ID 12, the
// reference becomes 12 and "A". If neither is found, both parts stay as they were. Returns the
// container, so that a caller can list its entries without searching again.
const EntityContainer* EntityPropertiesEntityList::updateValueAndContainer(const EntityTreeIndex& root)
{
    if (!root.hasRoot())
        return nullptr;

    const EntityContainer* container = findContainer(root);
    if (container) {
        setEntityContainerName(container->getName());
        setEntityContainerID(container->getEntityID());
    }

    // An ID of 0 or an empty name means that nothing is chosen, not that the nameless root of the model is.
    const EntityBase* value = m_valueID == 0 ? nullptr : root.findEntityFromID(m_valueID);
    if (!value && !m_valueName.empty())
        value = root.findEntityFromName(m_valueName);
    if (value) {
        setValueName(value->getName());
        setValueID(value->getEntityID());
    }
    return container;
}

// Searches without changing the stored reference, so that the options can be listed for a const
// property.
const EntityContainer* EntityPropertiesEntityList::findContainer(const EntityTreeIndex& root) const
{
    if (!root.hasRoot())
        return nullptr;
    const EntityContainer* container = root.findContainerFromID(m_containerID);
    return container ? container : root.findContainerFromName(m_containerName);
}

std::vector<std::string> EntityPropertiesEntityList::listOptions(const EntityContainer* container) const
{
    std::vector<std::string> names;
    if (!container)
        return names;
    // The container's own name comes first and is not put to the filter.
    if (m_offer.includeRoot)
        names.push_back(container->getName());
    for (const EntityBase* child : container->getChildrenList())
        appendItemToList(*child, names);
    return names;
}

// Adds the entity before its descendants, so the names follow the order of the tree. Equal names
// are not merged.
void EntityPropertiesEntityList::appendItemToList(const EntityBase& entity, std::vector<std::string>& names) const
{
    // The class name must match exactly. An entity that fails the filter is still searched below:
    // with the filter "Material", a folder of another class is left out while the materials in it
    // are listed.
    if (m_offer.filter.empty() || entity.getClassName() == m_offer.filter)
        names.push_back(entity.getName());
    if (const auto* container = m_offer.recursive ? dynamic_cast<const EntityContainer*>(&entity) : nullptr) {
        for (const EntityBase* child : container->getChildrenList())
            appendItemToList(*child, names);
    }
}

// The value's name is left out, because the grid property carries it as its current entry.
bv::JsonDocument EntityPropertiesEntityList::createEntityData() const
{
    bv::JsonDocument data;
    data.add("ContainerName", m_containerName).add("ContainerID", m_containerID).add("ValueID", m_valueID);
    return data;
}

// Reads only the container's half of the entity data; the value's ID is read separately by
// setFromConfiguration.
void EntityPropertiesEntityList::readContainer(const bv::ConstJsonObject& object)
{
    setEntityContainerName(bv::json::getString(object, "ContainerName"));
    setEntityContainerID(bv::json::getUID(object, "ContainerID"));
}

bool EntityPropertiesEntityList::hasSameValue(const EntityPropertiesBase* other) const
{
    const auto* list = dynamic_cast<const EntityPropertiesEntityList*>(other);
    // The offer counts as well, so two lists with the same choice but different filters are not
    // the same.
    return list && list->m_containerName == m_containerName && list->m_containerID == m_containerID &&
           list->m_valueName == m_valueName && list->m_valueID == m_valueID && list->m_offer == m_offer;
}

void EntityPropertiesEntityList::addToConfiguration(bv::PropertyGridCfg& grid, const EntityTreeIndex& root)
{
    // The repair must come first: it may change m_valueName, which is passed to the grid property
    // below, and it finds the container whose entries are listed. Without one the options are
    // empty.
    const std::vector<std::string> options = listOptions(updateValueAndContainer(root));
    bv::JsonDocument data = createEntityData();
    bv::json::writeFields({data, data.GetAllocator()}, m_offer);

    auto property = std::make_unique<bv::PropertyStringList>(getName(), m_valueName, options);
    property->setSpecialType(specialType);
    // setFromConfiguration reads this text back under the same key and cannot take a value without
    // it.
    property->addAdditionalPropertyData(entityDataKey, data.toJson());
    setupPropertyData(grid, std::move(property));
}

void EntityPropertiesEntityList::setFromConfiguration(const bv::Property* property, const EntityTreeIndex& root)
{
    EntityPropertiesBase::setFromConfiguration(property, root);
    const auto* list = castGridProperty<bv::PropertyStringList>(property, "EntityPropertiesEntityList");
    if (!list)
        return;
    const std::string text = list->getAdditionalPropertyData(entityDataKey);
    // By now only the base's settings have been taken. Value, container and offer keep their old
    // state.
    if (text.empty()) {
        BV_LOG_ERROR("Data missing");
        return;
    }

    bv::JsonDocument data;
    data.parse(text);
    setValueName(list->getCurrent());
    readContainer(data.getConstObject());
    setValueID(bv::json::getUID(data.getConstObject(), "ValueID"));
    bv::json::readFields(data.getConstObject(), m_offer);
    // Comes last because it needs the names and the IDs taken above.
    updateValueAndContainer(root);
}

void EntityPropertiesEntityList::addToJsonObject(bv::JsonValue& object, bv::JsonAllocator& allocator,
                                                 const EntityTreeIndex& root)
{
    EntityPropertiesBase::addToJsonObject(object, allocator, root);
    // The root goes along for the repair and for the "Options" entry, which both need the tree.
    bv::json::writeFields({object, allocator}, *this, root);
}

void EntityPropertiesEntityList::readFromJsonObject(const bv::ConstJsonObject& object, const EntityTreeIndex& root)
{
    EntityPropertiesBase::readFromJsonObject(object, root);
    bv::json::readFields(object, *this, root);
}

void EntityPropertiesEntityList::copySettings(const EntityPropertiesBase* other, const EntityTreeIndex& root)
{
    EntityPropertiesBase::copySettings(other, root);
    if (const auto* list = dynamic_cast<const EntityPropertiesEntityList*>(other)) {
        // Between two lists the references are taken as they stand, without a search in the tree.
        setEntityContainerName(list->m_containerName);
        setEntityContainerID(list->m_containerID);
        setValueName(list->m_valueName);
        setValueID(list->m_valueID);
        m_offer = list->m_offer;
    } else if (const auto* selection = dynamic_cast<const EntityPropertiesSelection*>(other)) {
        // The old ID must go even if the name is unknown here, or the next repair would undo the choice.
        if (selection->getValue() != m_valueName) {
            // With "A" and ID 7 held here and "B" selected there, keeping 7 would let the repair
            // find "A" again and write its name back.
            setValueName(selection->getValue());
            setValueID(bv::invalidUID);
        }
        // Looks for the ID that belongs to the name taken over. The container reference is still
        // this list's own, as none is taken from the selection.
        updateValueAndContainer(root);
    }
}
