#pragma once

#include "BVCore/DataLake/ValueComparisonDescription.h"
#include "BVModelEntities/PropertyBundles/PropertyBundle.h"

#include <list>
#include <string>

namespace bv {

/// Numbered conditions on a set of fields, the query definitions. There is a group of properties for each definition,
/// and the user chooses how many of them are in use.
class BV_MODEL_ENTITIES_EXPORT PropertyBundleQuerySettings : public PropertyBundle {
public:
    static std::string getGroupQuerySettingsName();

    /// Before `setProperties`. The definitions are not stored: a host that was read back calls `reload` instead.
    void setQueryDefinitions(const std::list<std::string>& definitions) { m_definitions = definitions; }
    void reload(const EntityBase* host);
    /// Adds or deletes groups to match, and selects the first definition in those that stay. Equal ones change nothing.
    void updateQuerySettings(EntityBase* host, const std::list<std::string>& definitions);

    void setProperties(EntityBase* host) override;
    bool updatePropertyVisibility(EntityBase* host) override;

    int32_t getNumberOfQueries(const EntityBase* host) const;
    /// The conditions that are shown.
    std::list<ValueComparisonDescription> getValueComparisonDefinitions(const EntityBase* host) const;
    /// Conditions are numbered from 1.
    ValueComparisonDescription getValueComparisonDefinition(const EntityBase* host, uint32_t number) const;
    /// Whether the user has changed the number of conditions, or one that is shown.
    bool needsUpdate(const EntityBase* host) const;

private:
    int getGroupCount() const { return static_cast<int>(m_definitions.size()); }
    std::list<std::string> getVisibleGroups(const EntityBase* host) const;
    void createPropertiesForIndex(EntityBase* host, int number) const;
    static void deletePropertiesForIndex(EntityBase* host, int number);

    std::list<std::string> m_definitions;
};

} // namespace bv
