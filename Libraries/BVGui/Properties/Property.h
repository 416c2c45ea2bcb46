#pragma once

#include "BVGui/Properties/PropertyBase.h"

#include <memory>

namespace bv {

class PropertyGroup;
class PropertyWithParents;

/// A named, typed value that a service offers for viewing or editing. A group owns it and is its parent; copies have
/// no parent.
///
/// Ranges, lengths and options are settings for the widget that edits the value. No property enforces them.
class BV_GUI_EXPORT Property : public PropertyBase {
public:
    using PropertyBase::PropertyBase;
    explicit Property(const PropertyBase& base) : PropertyBase(base) {}
    Property(const Property& other) : PropertyBase(other) {}

    /// The property stays in its own group.
    Property& operator=(const Property& other);

    void addToJsonObject(JsonValue& object, JsonAllocator& allocator) const override;
    void setFromJsonObject(const ConstJsonObject& object) override;

    /// The key under which PropertyFactory knows the kind.
    virtual std::string getPropertyType() const = 0;
    virtual std::unique_ptr<Property> createCopy() const = 0;

    /// A property of another kind gives only what all properties have.
    virtual void mergeWith(const Property& other, MergeFlags flags);

    /// A copy inside otherwise empty copies of its groups, so that it keeps its path.
    PropertyWithParents createCopyWithParents() const;

    /// Groups set the link themselves.
    PropertyGroup* getParentGroup() const { return m_parentGroup; }
    void setParentGroup(PropertyGroup* parentGroup) { m_parentGroup = parentGroup; }

    /// Null without a parent group.
    PropertyGroup* getRootGroup() const;

    /// The names from the root group down to the property: "Shape/Size/Width".
    std::string getPropertyPath(char delimiter = '/') const;

protected:
    virtual void getPropertyData(JsonValue& object, JsonAllocator& allocator) const = 0;
    virtual void setPropertyData(const ConstJsonObject& object) = 0;

private:
    PropertyGroup* m_parentGroup = nullptr;
};

} // namespace bv
