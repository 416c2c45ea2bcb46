/*
 * Implements the tree of a property grid: a group owns its properties and child groups, and each
 * of these points back to the group that holds it. Adding, replacing and reading from JSON all set
 * that back pointer, and taking an item out clears it. Paths and the search for the root climb the
 * back pointers, while name searches, collecting and copying go down the owned lists. Code that
 * fills the lists directly must set the parents afterwards.
 */
#include "BVGui/Properties/PropertyGroup.h"

#include "BVCore/Json/Json.h"
#include "BVCore/Json/JsonFields.h"
#include "BVGui/Properties/NamedItems.h"
#include "BVGui/Properties/PropertyFactory.h"

#include <algorithm>

namespace bv {

namespace {

// Moves an item out of its list and hands ownership to the caller. Items are compared by address,
// not by name, so a namesake is never taken by mistake; an item that is not in the list gives
// null.
template <typename Item>
std::unique_ptr<Item> takeOut(std::list<std::unique_ptr<Item>>& items, const Item* item)
{
    const auto position = std::ranges::find(items, item, &std::unique_ptr<Item>::get);
    if (position == items.end())
        return nullptr;
    std::unique_ptr<Item> taken = std::move(*position);
    items.erase(position);
    // The item may outlive this group, so it must not keep pointing to it.
    taken->setParentGroup(nullptr);
    return taken;
}

} // namespace

// The parent is not copied. Going through the add methods makes the cloned items point to this
// group instead of the source.
PropertyGroup::PropertyGroup(const PropertyGroup& other) : PropertyGroup(other.m_name, other.m_title)
{
    for (const auto& property : other.m_properties)
        addProperty(property->createCopy());
    for (const auto& group : other.m_childGroups)
        addChildGroup(group->createCopy());
}

std::unique_ptr<PropertyGroup> PropertyGroup::createCopy(bool deep) const
{
    // A shallow copy has the name and title only, with no properties or child groups.
    return deep ? std::make_unique<PropertyGroup>(*this) : std::make_unique<PropertyGroup>(m_name, m_title);
}

template <>
struct json::FieldTable<PropertyGroup> {
    // What is read is added to what the group holds. Properties that are not to be stored are left out.
    static constexpr auto writeGroups = [](Writer& writer, const char* key, const PropertyGroup::Groups& groups) {
        writer.add(key, groups);
    };
    static constexpr auto readGroups = [](const ConstJsonObject& object, const char* key,
                                          PropertyGroup::Groups& groups) {
        for (const ConstJsonObject& entry : getObjectVector(object, key))
            groups.emplace_back(std::make_unique<PropertyGroup>())->setFromJsonObject(entry);
    };
    static constexpr auto writeProperties = [](Writer& writer, const char* key,
                                               const PropertyGroup::Properties& properties) {
        // Plain pointers suffice, as the list is used only for this write and the group keeps
        // ownership.
        std::vector<const Property*> written;
        for (const auto& property : properties) {
            if (!property->getPropertyFlags().has(PropertyBase::NoSerialize))
                written.push_back(property.get());
        }
        writer.add(key, written);
    };
    static constexpr auto readProperties = [](const ConstJsonObject& object, const char* key,
                                              PropertyGroup::Properties& properties) {
        for (const ConstJsonObject& entry : getObjectVector(object, key)) {
            // An entry of an unknown type gives null and is skipped, so the rest of the group
            // still loads.
            if (std::unique_ptr<Property> property = PropertyFactory::createProperty(entry))
                properties.emplace_back(std::move(property));
        }
    };
    // `readOrder` below holds positions in this tuple: 0, 1, 3, 2 means Name, Title, Properties,
    // ChildGroups. Adding or moving a field means adjusting it.
    static constexpr std::tuple fields{
        Field{"Name", &PropertyGroup::m_name}, Field{"Title", &PropertyGroup::m_title},
        CustomField{"ChildGroups", &PropertyGroup::m_childGroups, writeGroups, readGroups},
        CustomField{"Properties", &PropertyGroup::m_properties, writeProperties, readProperties}};
    // The properties are read before the child groups.
    static constexpr std::array readOrder{0, 1, 3, 2};
};

void PropertyGroup::addToJsonObject(JsonValue& object, JsonAllocator& allocator) const
{
    json::writeFields({object, allocator}, *this);
}

void PropertyGroup::setFromJsonObject(const ConstJsonObject& object)
{
    json::readFields(object, *this);
    // The read functions see only the lists, not the group, so the parents are set here. Child
    // groups have already done the same for their own content.
    for (const auto& property : m_properties)
        property->setParentGroup(this);
    for (const auto& group : m_childGroups)
        group->setParentGroup(this);
}

void PropertyGroup::mergeWith(const PropertyGroup& other, PropertyBase::MergeFlags flags)
{
    // The name is not taken over, since it is what groups are matched by.
    if (flags.has(PropertyBase::MergeConfig))
        m_title = other.m_title;

    const bool addMissing = flags.has(PropertyBase::AddMissing);
    namedItems::merge(m_childGroups, other.m_childGroups, flags, [&](const PropertyGroup& group) {
        // Without `AddMissing` the callback adds nothing and returns null. The flags also go into
        // the merge, so deeper levels follow the same rule.
        return addMissing ? addChildGroup(group.createCopy()) : nullptr;
    });
    namedItems::merge(m_properties, other.m_properties, flags, [&](const Property& property) {
        return addMissing ? addProperty(property.createCopy()) : nullptr;
    });
}

PropertyGroup* PropertyGroup::getRootGroup()
{
    return m_parentGroup ? m_parentGroup->getRootGroup() : this;
}

const PropertyGroup* PropertyGroup::getRootGroup() const
{
    return m_parentGroup ? m_parentGroup->getRootGroup() : this;
}

std::string PropertyGroup::getGroupPath(char delimiter) const
{
    // Builds the path from the root downwards: a group Font inside the root group Style gives
    // "Style/Font" with '/' as delimiter.
    return m_parentGroup ? m_parentGroup->getGroupPath(delimiter) + delimiter + m_name : m_name;
}

Property* PropertyGroup::addProperty(std::unique_ptr<Property> property)
{
    property->setParentGroup(this);
    // The list owns the object on the heap, so the returned pointer stays valid while other items
    // are added or removed.
    return m_properties.emplace_back(std::move(property)).get();
}

void PropertyGroup::setProperties(Properties properties)
{
    // The properties held until now are destroyed here, and pointers to them become invalid.
    m_properties = std::move(properties);
    for (const auto& property : m_properties)
        property->setParentGroup(this);
}

void PropertyGroup::removeProperty(std::string_view name)
{
    // The owning pointer that comes back is dropped at once, which destroys the property. Call
    // `forgetProperty` directly to keep it.
    forgetProperty(namedItems::find(m_properties, name));
}

PropertyGroup* PropertyGroup::addChildGroup(std::unique_ptr<PropertyGroup> group)
{
    group->setParentGroup(this);
    return m_childGroups.emplace_back(std::move(group)).get();
}

PropertyGroup* PropertyGroup::addChildGroup(const std::string& name, const std::string& title)
{
    return addChildGroup(std::make_unique<PropertyGroup>(name, title));
}

void PropertyGroup::setChildGroups(Groups groups)
{
    // As with `setProperties`, the old groups go, along with everything below them.
    m_childGroups = std::move(groups);
    for (const auto& group : m_childGroups)
        group->setParentGroup(this);
}

std::unique_ptr<Property> PropertyGroup::forgetProperty(const Property* property)
{
    return takeOut(m_properties, property);
}

std::unique_ptr<PropertyGroup> PropertyGroup::forgetChildGroup(const PropertyGroup* group)
{
    return takeOut(m_childGroups, group);
}

void PropertyGroup::clear(bool keepChildGroups)
{
    // Child groups that are kept also keep their own properties, so the group need not be empty
    // afterwards.
    if (!keepChildGroups)
        m_childGroups.clear();
    m_properties.clear();
}

bool PropertyGroup::isEmpty() const
{
    // Child groups alone do not count: a group holding nothing but empty groups is empty.
    return m_properties.empty() && std::ranges::all_of(m_childGroups, &PropertyGroup::isEmpty);
}

PropertyGroup* PropertyGroup::findGroup(std::string_view name) const
{
    for (const auto& group : m_childGroups) {
        // This group itself is never a match. Each child is compared before its own descendants,
        // and those come before the next child.
        if (PropertyGroup* found = group->m_name == name ? group.get() : group->findGroup(name))
            return found;
    }
    return nullptr;
}

Property* PropertyGroup::findPropertyByPath(std::string_view path, char delimiter) const
{
    return findPropertyByPath(namedItems::splitPath(path, delimiter));
}

Property* PropertyGroup::findPropertyByPath(const std::list<std::string>& names) const
{
    // The loop below steps back from the end of the list, which needs at least one name.
    if (names.empty())
        return nullptr;
    const PropertyGroup* group = this;
    // All names but the last are groups. Style, Font, Size walks to Font and then looks for the
    // property Size there. A single name skips the loop and is sought among this group's own
    // properties.
    for (auto name = names.begin(); group && name != std::prev(names.end()); ++name)
        group = namedItems::find(group->m_childGroups, *name);
    return group ? namedItems::find(group->m_properties, names.back()) : nullptr;
}

std::list<Property*> PropertyGroup::getAllProperties() const
{
    // The group's own properties come first, then those of each child group in turn.
    std::list<Property*> all;
    for (const auto& property : m_properties)
        all.push_back(property.get());
    for (const auto& group : m_childGroups)
        all.splice(all.end(), group->getAllProperties());
    return all;
}

void PropertyGroup::findPropertiesBySpecialType(std::string_view specialType, std::list<Property*>& found) const
{
    // Matches from all levels are appended without clearing `found`, so a caller can gather
    // several groups in one list.
    for (Property* property : getAllProperties()) {
        if (property->getSpecialType() == specialType)
            found.push_back(property);
    }
}

} // namespace bv
