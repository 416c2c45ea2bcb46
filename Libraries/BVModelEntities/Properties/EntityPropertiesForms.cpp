// The stored form and the grid form of a property set.

#include "BVCore/Json/Json.h"
#include "BVCore/Json/JsonWholeValue.h"
#include "BVCore/Logging/Log.h"
#include "BVGui/Properties/PropertyBool.h"
#include "BVGui/Properties/PropertyColor.h"
#include "BVGui/Properties/PropertyDouble.h"
#include "BVGui/Properties/PropertyGridCfg.h"
#include "BVGui/Properties/PropertyInt.h"
#include "BVGui/Properties/PropertyPainter2D.h"
#include "BVGui/Properties/PropertyString.h"
#include "BVGui/Properties/PropertyStringList.h"
#include "BVModelEntities/Properties/PropertyTypes.h"

#include <array>

namespace {

// Ties the type name in stored JSON and the type of a grid property to the class that handles
// both, with a function that makes an empty property of it.
struct PropertyTypeEntry {
    std::string storedType;
    std::string gridType;
    // A view, not a copy: the text must have static storage, as the specialType constants do.
    std::string_view gridSpecialType;
    std::unique_ptr<EntityPropertiesBase> (*create)();
};

// Kind supplies the stored name and the object to make, GridProperty the grid's type name. The
// special type matters for string lists alone, where several kinds share that grid type.
template <typename Kind, typename GridProperty>
PropertyTypeEntry describePropertyType(std::string_view specialType = {})
{
    return {Kind::typeString(), GridProperty::propertyTypeString(), specialType,
            []() -> std::unique_ptr<EntityPropertiesBase> { return std::make_unique<Kind>(); }};
}

// Built on the first call and shared afterwards. A new kind of property needs a row here, or both
// loaders log it as unknown and drop it.
const auto& getPropertyTypes()
{
    using bv::PropertyStringList;
    static const std::array types{
        describePropertyType<EntityPropertiesDouble, bv::PropertyDouble>(),
        describePropertyType<EntityPropertiesInteger, bv::PropertyInt>(),
        describePropertyType<EntityPropertiesBoolean, bv::PropertyBool>(),
        describePropertyType<EntityPropertiesString, bv::PropertyString>(),
        describePropertyType<EntityPropertiesSelection, PropertyStringList>(),
        describePropertyType<EntityPropertiesColor, bv::PropertyColor>(),
        describePropertyType<EntityPropertiesEntityList, PropertyStringList>(EntityPropertiesEntityList::specialType),
        describePropertyType<EntityPropertiesProjectList, PropertyStringList>(EntityPropertiesProjectList::specialType),
        describePropertyType<EntityPropertiesGuiPainter, bv::PropertyPainter2D>(),
        describePropertyType<EntityPropertiesExtendedEntityList, PropertyStringList>(
            EntityPropertiesExtendedEntityList::specialType),
    };
    return types;
}

// Yields null for an unknown type after logging it, and the caller then skips that member and goes
// on.
std::unique_ptr<EntityPropertiesBase> createForStoredType(const std::string& storedType)
{
    for (const PropertyTypeEntry& type : getPropertyTypes()) {
        if (type.storedType == storedType)
            return type.create();
    }
    BV_LOG_AS("EntityProperties::buildFromJSON", bv::ERROR_LOG, "Unknown property type \"" + storedType + "\"");
    return nullptr;
}

std::unique_ptr<EntityPropertiesBase> createForGridProperty(const bv::Property& property)
{
    const std::string gridType = property.getPropertyType();
    const bool isList = gridType == bv::PropertyStringList::propertyTypeString();
    for (const PropertyTypeEntry& type : getPropertyTypes()) {
        // Four rows have the string list's type, so for these the special type must match too. A
        // list marked "ExtendedEntityList" passes over the selection, entity list and project list
        // rows before it finds its own. For other grid types the special type is ignored.
        if (type.gridType == gridType && (!isList || type.gridSpecialType == property.getSpecialType()))
            return type.create();
    }
    BV_LOG_AS("EntityProperties::buildFromConfiguration", bv::ERROR_LOG,
              (isList ? "Unknown string list property special type \"" + property.getSpecialType() + "\""
                      : "Unknown type \"" + gridType + "\""));
    return nullptr;
}

} // namespace

bv::JsonDocument EntityProperties::createJsonDocument(EntityBase* root, bool visibleOnly) const
{
    // One index serves the whole loop, so the properties resolve their references against the same
    // tree.
    const EntityTreeIndex tree(root);
    bv::JsonDocument document;
    for (const auto& property : m_order) {
        if (visibleOnly && !property->getVisible())
            continue;
        bv::JsonObject object;
        // Not a const call: a property may change while it is written, although this method is
        // const. The document's allocator is used because the object ends up in that document and
        // has to live as long as it does.
        property->addToJsonObject(object, document.GetAllocator(), tree);
        document.add(createKey(property->getName(), property->getGroup()), std::move(object));
    }
    return document;
}

std::string EntityProperties::createJSON(EntityBase* root, bool visibleOnly) const
{
    return createJsonDocument(root, visibleOnly).toJson();
}

void EntityProperties::buildFromJSON(std::string_view text, EntityBase* root)
{
    bv::JsonDocument document;
    document.parse(text);
    buildFromJSON(document.getConstObject(), root);
}

void EntityProperties::buildFromJSON(const bv::ConstJsonObject& object, EntityBase* root)
{
    // The old properties go before anything is read, so the set ends up with just what could be
    // loaded; nothing is merged or restored on failure.
    deleteAllProperties();
    const EntityTreeIndex tree(root);
    for (const auto& member : object) {
        if (!member.value.IsObject()) {
            BV_LOG_ERROR("Unsupported type");
            continue;
        }
        std::unique_ptr<EntityPropertiesBase> property = createForStoredType(bv::json::getString(member.value, "Type"));
        if (!property)
            continue;

        std::string group;
        bv::json::Reader(member.value).readIfPresent("Group", group);

        // The path of a nested group holds separators of its own.
        const std::string key(member.name.GetString(), member.name.GetStringLength());
        // With group "A/B" the key "A/B/Size" starts with "A/B/", so the name is what follows
        // those four characters, "Size". Cutting off the known group also keeps a separator inside
        // the name itself. A key that does not start with its group is left to extractNameFromKey.
        property->setName(key.starts_with(group + '/') ? key.substr(group.size() + 1) : extractNameFromKey(key));
        // A value that cannot be read whole is lost with its property, never read as another one.
        try {
            property->readFromJsonObject(member.value.GetObject(), tree);
        } catch (const bv::json::UnreadableValue& unreadable) {
            // Caught inside the loop so that one unreadable value costs one property and the rest
            // still load. The half-read object is destroyed here, as it has not been inserted yet.
            BV_LOG_ERROR(unreadable.what());
            continue;
        }
        // Inserting at the end keeps the order of the JSON members, which is the order in which
        // the properties are later written and shown.
        insert(std::move(property), group, m_order.end());
    }
}

void EntityProperties::addToConfiguration(EntityBase* root, bool visibleOnly, bv::PropertyGridCfg& grid) const
{
    const EntityTreeIndex tree(root);
    for (const auto& property : m_order) {
        if (!visibleOnly || property->getVisible())
            property->addToConfiguration(grid, tree);
    }
}

// Clears the set once and then walks the root groups; the overload for a single group must not
// clear, as it calls itself for the children.
void EntityProperties::buildFromConfiguration(const bv::PropertyGridCfg& grid, EntityBase* root,
                                              LoadFromConfigMode mode)
{
    deleteAllProperties();
    const EntityTreeIndex tree(root);
    for (const auto& group : grid.getRootGroups())
        buildFromConfiguration(group.get(), tree, mode);
}

void EntityProperties::buildFromConfiguration(const bv::PropertyGroup* group, const EntityTreeIndex& root,
                                              LoadFromConfigMode mode)
{
    const std::string path = group->getGroupPath();
    for (const auto& gridProperty : group->getProperties()) {
        const bool isValue = gridProperty->getCurrentValueHandlingType() == bv::PropertyBase::ValueHandlingType::Value;
        // A value is skipped in ActionsOnly mode, anything else in ValuesOnly mode. A mode that is
        // neither of the two skips nothing.
        if (mode == (isValue ? LoadFromConfigMode::ActionsOnly : LoadFromConfigMode::ValuesOnly))
            continue;
        if (std::unique_ptr<EntityPropertiesBase> property = createForGridProperty(*gridProperty)) {
            property->setFromConfiguration(gridProperty.get(), root);
            // Filed under the full path of the group, not just its own name, so that groups of the
            // same name under different parents stay apart.
            createProperty(std::move(property), path);
        }
    }
    // Children come after the group's own properties, so the set is filled depth first.
    for (const auto& child : group->getChildGroups())
        buildFromConfiguration(child.get(), root, mode);
}
