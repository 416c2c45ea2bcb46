#pragma once

#include "BVGui/Properties/Property.h"
#include "BVGui/Properties/PropertyWithParents.h"

#include <concepts>

namespace bv {

/// A named group of a property grid. It owns its properties and child groups and is their parent.
///
/// Names need not be unique: every lookup and every merge takes the first namesake.
class BV_GUI_EXPORT PropertyGroup : public Serializable {
public:
    using Properties = std::list<std::unique_ptr<Property>>;
    using Groups = std::list<std::unique_ptr<PropertyGroup>>;

    PropertyGroup() = default;
    explicit PropertyGroup(const std::string& name) : PropertyGroup(name, name) {}
    PropertyGroup(std::string name, std::string title) : m_name(std::move(name)), m_title(std::move(title)) {}

    /// A deep copy without a parent.
    PropertyGroup(const PropertyGroup& other);
    PropertyGroup& operator=(const PropertyGroup&) = delete;

    /// Unless deep, the copy has only the name and the title.
    std::unique_ptr<PropertyGroup> createCopy(bool deep = true) const;

    void addToJsonObject(JsonValue& object, JsonAllocator& allocator) const override;

    /// Appends to what the group holds. Properties of unknown types are left out.
    void setFromJsonObject(const ConstJsonObject& object) override;

    /// Merges the namesakes among the properties and child groups. The group's own name never changes.
    virtual void mergeWith(const PropertyGroup& other, PropertyBase::MergeFlags flags);

    const std::string& getName() const { return m_name; }
    void setName(std::string name) { m_name = std::move(name); }
    const std::string& getTitle() const { return m_title; }
    void setTitle(std::string title) { m_title = std::move(title); }

    /// Groups set the link themselves.
    PropertyGroup* getParentGroup() const { return m_parentGroup; }
    void setParentGroup(PropertyGroup* parentGroup) { m_parentGroup = parentGroup; }

    /// A group without a parent is its own root.
    PropertyGroup* getRootGroup();
    const PropertyGroup* getRootGroup() const;

    /// The names from the root group down to this one.
    std::string getGroupPath(char delimiter = '/') const;

    Property* addProperty(std::unique_ptr<Property> property);

    /// Makes a property in place: `group.addProperty<PropertyInt>("Count", 3)->setSuffix(" ports")`.
    template <std::derived_from<Property> Kind, typename... Arguments>
    Kind* addProperty(Arguments&&... arguments)
    {
        return static_cast<Kind*>(addProperty(std::make_unique<Kind>(std::forward<Arguments>(arguments)...)));
    }

    const Properties& getProperties() const { return m_properties; }
    void setProperties(Properties properties);
    void removeProperty(std::string_view name);

    PropertyGroup* addChildGroup(std::unique_ptr<PropertyGroup> group);
    PropertyGroup* addChildGroup(const std::string& name) { return addChildGroup(name, name); }
    PropertyGroup* addChildGroup(const std::string& name, const std::string& title);
    const Groups& getChildGroups() const { return m_childGroups; }
    void setChildGroups(Groups groups);

    /// Hands the item over to the caller, without a parent. Null when this group does not hold it.
    std::unique_ptr<Property> forgetProperty(const Property* property);
    std::unique_ptr<PropertyGroup> forgetChildGroup(const PropertyGroup* group);

    /// The group itself stays with its parent.
    void clear(bool keepChildGroups = false);

    /// Whether neither this group nor any below it holds a property.
    bool isEmpty() const;

    /// The first descendant of that name, depth first.
    PropertyGroup* findGroup(std::string_view name) const;

    /// The path starts below this group. Empty names between delimiters are ignored.
    Property* findPropertyByPath(std::string_view path, char delimiter = '/') const;
    Property* findPropertyByPath(const std::list<std::string>& names) const;

    /// The group's own properties, then those of each child group.
    std::list<Property*> getAllProperties() const;
    void findPropertiesBySpecialType(std::string_view specialType, std::list<Property*>& found) const;

private:
    friend struct json::FieldTable<PropertyGroup>;

    PropertyGroup* m_parentGroup = nullptr;
    std::string m_name;
    std::string m_title;
    Properties m_properties;
    Groups m_childGroups;
};

} // namespace bv
