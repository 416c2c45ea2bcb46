/*
 * Holds the root groups of a property grid and works on them as a whole: copying, JSON, merging
 * and searching. The grid owns its root groups, and they own everything below, so the pointers
 * handed out by the searches last only as long as those objects do. Most methods loop over the
 * root groups and leave the deeper levels to `PropertyGroup`.
 */
#include "BVGui/Properties/PropertyGridCfg.h"

#include "BVCore/Json/Json.h"
#include "BVCore/Json/JsonFields.h"
#include "BVGui/Properties/NamedItems.h"

#include <algorithm>

namespace bv {

// The groups are held by unique pointers, so each one has to be cloned. Copy assignment relies on
// this constructor too.
PropertyGridCfg::PropertyGridCfg(const PropertyGridCfg& other) : Serializable(other), m_isModal(other.m_isModal)
{
    for (const auto& group : other.m_rootGroups)
        addRootGroup(group->createCopy());
}

template <>
struct json::FieldTable<PropertyGridCfg> {
    // A grid may be stored without groups, and without saying whether it is modal.
    static constexpr auto writeGroups = [](Writer& writer, const char* key, const PropertyGroup::Groups& groups) {
        writer.add(key, groups);
    };
    static constexpr auto readGroups = [](const ConstJsonObject& object, const char* key,
                                          PropertyGroup::Groups& groups) {
        // Clearing first makes a second read replace the groups instead of adding to them. A
        // missing "Groups" therefore leaves the grid empty.
        groups.clear();
        if (!exists(object, key))
            return;
        for (const ConstJsonObject& entry : getObjectVector(object, key))
            groups.emplace_back(std::make_unique<PropertyGroup>())->setFromJsonObject(entry);
    };
    static constexpr std::tuple fields{CustomField{"Groups", &PropertyGridCfg::m_rootGroups, writeGroups, readGroups},
                                       FieldIfPresent{"IsModal", &PropertyGridCfg::m_isModal}};
};

void PropertyGridCfg::addToJsonObject(JsonValue& object, JsonAllocator& allocator) const
{
    json::writeFields({object, allocator}, *this);
}

void PropertyGridCfg::setFromJsonObject(const ConstJsonObject& object)
{
    json::readFields(object, *this);
}

void PropertyGridCfg::mergeWith(const PropertyGridCfg& other, PropertyBase::MergeFlags flags)
{
    if (&other == this)
        return;
    // The callback ignores `AddMissing`, unlike those in `PropertyGroup::mergeWith`. It adds a
    // copy, so the other grid keeps its own groups.
    namedItems::merge(m_rootGroups, other.m_rootGroups, flags,
                      [this](const PropertyGroup& group) { return addRootGroup(group.createCopy()); });
}

PropertyGroup* PropertyGridCfg::addRootGroup(std::unique_ptr<PropertyGroup> group)
{
    return m_rootGroups.emplace_back(std::move(group)).get();
}

PropertyGroup* PropertyGridCfg::addRootGroup(const std::string& name, const std::string& title)
{
    return addRootGroup(std::make_unique<PropertyGroup>(name, title));
}

PropertyGroup* PropertyGridCfg::findGroup(std::string_view name, bool searchChildGroups) const
{
    // The search goes depth first: with root groups A (holding a child B) and B, looking for B
    // with child groups included gives the child of A, not the root group.
    for (const auto& group : m_rootGroups) {
        if (group->getName() == name)
            return group.get();
        if (PropertyGroup* child = searchChildGroups ? group->findGroup(name) : nullptr)
            return child;
    }
    return nullptr;
}

PropertyGroup* PropertyGridCfg::findOrCreateGroup(const std::string& name, bool searchChildGroups)
{
    PropertyGroup* group = findGroup(name, searchChildGroups);
    // A new group gets the name as its title too, and it goes to the root even when child groups
    // were searched.
    return group ? group : addRootGroup(name);
}

Property* PropertyGridCfg::findPropertyByPath(std::string_view path, char delimiter) const
{
    return findPropertyByPath(namedItems::splitPath(path, delimiter));
}

Property* PropertyGridCfg::findPropertyByPath(std::list<std::string> names) const
{
    // Only root groups can match the first name. For "Style/Font/Size", Style is found here and
    // the names Font and Size are passed on. A path of one name leaves nothing to pass on and
    // gives null.
    const PropertyGroup* root = names.empty() ? nullptr : findGroup(names.front());
    if (!root)
        return nullptr;
    names.pop_front();
    return root->findPropertyByPath(names);
}

std::list<Property*> PropertyGridCfg::findPropertiesBySpecialType(std::string_view specialType) const
{
    std::list<Property*> found;
    for (const auto& group : m_rootGroups)
        group->findPropertiesBySpecialType(specialType, found);
    return found;
}

std::list<Property*> PropertyGridCfg::getAllProperties() const
{
    std::list<Property*> all;
    // `splice` moves the list nodes without copying them and keeps the order of the root groups.
    for (const auto& group : m_rootGroups)
        all.splice(all.end(), group->getAllProperties());
    return all;
}

bool PropertyGridCfg::isEmpty() const
{
    // A grid without groups is empty, and so is one whose groups hold no properties at any depth.
    return std::ranges::all_of(m_rootGroups, &PropertyGroup::isEmpty);
}

} // namespace bv
