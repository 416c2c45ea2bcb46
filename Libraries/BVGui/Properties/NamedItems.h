#pragma once

#include "BVCore/Text/String.h"
#include "BVGui/Properties/PropertyGroup.h"

#include <unordered_map>

namespace bv {

/// Lookup and merging by name in the lists of groups and grids, where the first namesake holds.
namespace namedItems {

inline const std::string& getName(const Property& property)
{
    return property.getPropertyName();
}

inline const std::string& getName(const PropertyGroup& group)
{
    return group.getName();
}

template <typename Item>
Item* find(const std::list<std::unique_ptr<Item>>& items, std::string_view name)
{
    for (const std::unique_ptr<Item>& item : items) {
        if (getName(*item) == name)
            return item.get();
    }
    return nullptr;
}

/// Merges each of `others` into its namesake. Where there is none, `addCopy` is asked, and returns the item that it
/// appended to `items` or null.
template <typename Item, typename AddCopy>
void merge(const std::list<std::unique_ptr<Item>>& items, const std::list<std::unique_ptr<Item>>& others,
           PropertyBase::MergeFlags flags, AddCopy addCopy)
{
    std::unordered_map<std::string, Item*> byName;
    for (const std::unique_ptr<Item>& item : items)
        byName.try_emplace(getName(*item), item.get());

    for (const std::unique_ptr<Item>& other : others) {
        Item*& namesake = byName[getName(*other)];
        if (namesake)
            namesake->mergeWith(*other, flags);
        else
            namesake = addCopy(*other);
    }
}

inline std::list<std::string> splitPath(std::string_view path, char delimiter)
{
    const std::vector<std::string> names = String::split(path, delimiter, true);
    return {names.begin(), names.end()};
}

} // namespace namedItems

} // namespace bv
