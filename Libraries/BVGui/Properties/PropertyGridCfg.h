#pragma once

#include "BVGui/Properties/PropertyGroup.h"

namespace bv {

/// The content of a property grid. Copies are deep.
class BV_GUI_EXPORT PropertyGridCfg : public Serializable {
public:
    PropertyGridCfg() = default;
    PropertyGridCfg(const PropertyGridCfg& other);
    PropertyGridCfg(PropertyGridCfg&&) = default;
    PropertyGridCfg& operator=(const PropertyGridCfg& other) { return *this = PropertyGridCfg(other); }
    PropertyGridCfg& operator=(PropertyGridCfg&&) = default;

    void addToJsonObject(JsonValue& object, JsonAllocator& allocator) const override;
    void setFromJsonObject(const ConstJsonObject& object) override;

    /// Root groups without a namesake are copied in whatever the flags.
    void mergeWith(const PropertyGridCfg& other, PropertyBase::MergeFlags flags);

    /// A modal grid belongs to an operation in progress, not to the selection.
    bool getIsModal() const { return m_isModal; }
    void setIsModal(bool isModal) { m_isModal = isModal; }

    PropertyGroup* addRootGroup(std::unique_ptr<PropertyGroup> group);
    PropertyGroup* addRootGroup(const std::string& name) { return addRootGroup(name, name); }
    PropertyGroup* addRootGroup(const std::string& name, const std::string& title);
    const PropertyGroup::Groups& getRootGroups() const { return m_rootGroups; }
    void setRootGroups(PropertyGroup::Groups rootGroups) { m_rootGroups = std::move(rootGroups); }

    PropertyGroup* findGroup(std::string_view name, bool searchChildGroups = false) const;

    /// A group that is not found becomes a new root group.
    PropertyGroup* findOrCreateGroup(const std::string& name, bool searchChildGroups = false);

    /// The path starts with the name of a root group, as that of Property::getPropertyPath does.
    Property* findPropertyByPath(std::string_view path, char delimiter = '/') const;
    Property* findPropertyByPath(std::list<std::string> names) const;

    std::list<Property*> findPropertiesBySpecialType(std::string_view specialType) const;
    std::list<Property*> getAllProperties() const;

    /// Whether no group holds a property.
    bool isEmpty() const;

private:
    friend struct json::FieldTable<PropertyGridCfg>;

    bool m_isModal = false;
    PropertyGroup::Groups m_rootGroups;
};

} // namespace bv
