#pragma once

#include "BVGui/Export.h"

#include <memory>

namespace bv {

class Property;
class PropertyGroup;

/// Owns a copy of a property together with otherwise empty copies of the groups above it. This is how a single
/// change is kept or sent without losing its path.
class BV_GUI_EXPORT PropertyWithParents {
public:
    explicit PropertyWithParents(const Property& original);
    PropertyWithParents(PropertyWithParents&& other) noexcept;
    PropertyWithParents& operator=(PropertyWithParents&& other) noexcept;
    ~PropertyWithParents();

    Property* get() const { return m_property; }
    Property* operator->() const { return m_property; }
    Property& operator*() const { return *m_property; }

    /// Hands over the chain of groups with the property in it; `get` stays valid as long as that chain lives. Null
    /// when the original had no group.
    std::unique_ptr<PropertyGroup> takeRootGroup();

private:
    std::unique_ptr<PropertyGroup> m_rootGroup;
    std::unique_ptr<Property> m_loneProperty;
    Property* m_property = nullptr;
};

} // namespace bv
