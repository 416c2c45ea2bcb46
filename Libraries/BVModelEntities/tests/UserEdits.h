/*
 * Helpers that let tests edit and read an entity through its properties. choose fails the test if
 * the selection refuses the value, but it does not trigger the entity's reaction; a caller that
 * needs it runs updateFromProperties afterwards.
 */
#pragma once

#include "BVModelEntities/Properties/PropertyHelper.h"

#include <gtest/gtest.h>

#include <set>

// What a user sees of an entity in the property grid, and does there.

namespace bv::test {

inline void choose(EntityBase& entity, std::string_view name, const std::string& value, std::string_view group = {})
{
    EXPECT_TRUE(PropertyHelper::getSelectionProperty(&entity, name, group)->setValue(value)) << name << ": " << value;
}

inline std::vector<std::string> getOptions(const EntityBase& entity, std::string_view name, std::string_view group = {})
{
    return PropertyHelper::getSelectionProperty(&entity, name, group)->getOptionStrings();
}

inline std::set<std::string> getVisibleNames(const EntityBase& entity)
{
    // A set, so a name that occurs in several groups counts once.
    std::set<std::string> names;
    for (const EntityPropertiesBase* property : entity.getProperties().getListOfAllProperties()) {
        if (property->getVisible())
            names.insert(property->getName());
    }
    return names;
}

} // namespace bv::test
