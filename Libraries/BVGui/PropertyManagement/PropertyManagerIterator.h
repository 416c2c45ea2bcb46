/*
 * Steps through the properties of all groups as one sequence, passing over empty groups, so a
 * position is either on a property or at the end.
 */
#pragma once

#include "BVGui/PropertyManagement/PropertyManager.h"

namespace bv {

/// Walks the properties that the root groups hold directly, group by group. The groups must not change meanwhile.
class PropertyManagerIterator {
public:
    explicit PropertyManagerIterator(const PropertyManager::Groups& groups)
        : PropertyManagerIterator(groups.begin(), groups.end())
    {}

    static PropertyManagerIterator end(const PropertyManager::Groups& groups) { return {groups.end(), groups.end()}; }

    Property* operator*() const { return m_property->get(); }

    PropertyManagerIterator& operator++()
    {
        // Must not be called at the end, where there is no group to look into. With groups A {x},
        // B {} and C {y}, stepping on from x skips B and lands on y.
        if (++m_property == m_group->second->getProperties().end())
            *this = {std::next(m_group), m_end};
        return *this;
    }

    bool operator==(const PropertyManagerIterator& other) const
    {
        // At the end m_property was never set, so it must not be compared.
        return m_group == other.m_group && (m_group == m_end || m_property == other.m_property);
    }

private:
    using GroupPosition = PropertyManager::Groups::const_iterator;

    PropertyManagerIterator(GroupPosition group, GroupPosition end) : m_group(group), m_end(end)
    {
        while (m_group != m_end && m_group->second->getProperties().empty())
            ++m_group;
        if (m_group != m_end)
            m_property = m_group->second->getProperties().begin();
    }

    GroupPosition m_group;
    GroupPosition m_end;
    PropertyGroup::Properties::const_iterator m_property;
};

} // namespace bv
