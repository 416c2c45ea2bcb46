/*
 * Keeps a group of three properties, name, comparator and value, for each query definition, and
 * shows as many groups as the user's count asks for. The list of definitions fixes the number of
 * groups, so it must match the host before a method walks through them. Groups are created hidden;
 * updatePropertyVisibility shows the first ones, and the methods that collect conditions or look
 * for edits go by that visibility, not by the count.
 */
#include "BVModelEntities/Queries/PropertyBundleQuerySettings.h"

#include "BVModelEntities/Properties/PropertyDefiner.h"
#include "BVModelEntities/Properties/PropertyHelper.h"
#include "BVModelEntities/Queries/ConditionGroup.h"
#include "BVModelEntities/Queries/QueryPropertyNames.h"

#include <algorithm>

namespace bv {

std::string PropertyBundleQuerySettings::getGroupQuerySettingsName()
{
    return queryNames::settingsGroup;
}

void PropertyBundleQuerySettings::reload(const EntityBase* host)
{
    // Every group offers the full list of definitions, so the first group is enough to restore it.
    const std::vector<std::string> options =
        PropertyHelper::getSelectionProperty(host, queryNames::name, queryNames::definitionGroup(1))
            ->getOptionStrings();
    m_definitions.assign(options.begin(), options.end());
}

void PropertyBundleQuerySettings::updateQuerySettings(EntityBase* host, const std::list<std::string>& definitions)
{
    // Order counts: the same names in another order are a change and reset the options.
    if (definitions == m_definitions)
        return;

    // Taken before the new list is assigned, because getGroupCount reads the size of
    // m_definitions.
    const int formerCount = getGroupCount();
    m_definitions = definitions;
    PropertyHelper::getIntegerProperty(host, queryNames::queryCount, queryNames::settingsGroup)
        ->setMax(getGroupCount());

    // Runs over the longer of both ranges. From 2 to 4 definitions, groups 1 and 2 get new options
    // and 3 and 4 are created, still hidden; from 4 to 2, groups 3 and 4 are deleted.
    for (int number = 1; number <= std::max(formerCount, getGroupCount()); ++number) {
        if (number > getGroupCount())
            deletePropertiesForIndex(host, number);
        else if (number > formerCount)
            createPropertiesForIndex(host, number);
        else
            PropertyHelper::getSelectionProperty(host, queryNames::name, queryNames::definitionGroup(number))
                ->resetOptions(m_definitions);
    }
}

void PropertyBundleQuerySettings::setProperties(EntityBase* host)
{
    PropertyDefiner(host->getProperties(), queryNames::settingsGroup, "default")
        .addInteger(queryNames::queryCount, 0, 0, getGroupCount());
    for (int number = 1; number <= getGroupCount(); ++number)
        createPropertiesForIndex(host, number);
}

bool PropertyBundleQuerySettings::updatePropertyVisibility(EntityBase* host)
{
    const int32_t inUse = getNumberOfQueries(host);
    bool changed = false;
    // The |= calls setConditionVisible for each group, even after one has changed. With 5
    // definitions and a count of 2, groups 1 and 2 are shown and 3 to 5 hidden.
    for (int number = 1; number <= getGroupCount(); ++number)
        changed |= setConditionVisible(host, queryNames::definitionGroup(number), number <= inUse);
    return changed;
}

int32_t PropertyBundleQuerySettings::getNumberOfQueries(const EntityBase* host) const
{
    return PropertyHelper::getIntegerPropertyValue(host, queryNames::queryCount, queryNames::settingsGroup);
}

std::list<ValueComparisonDescription>
PropertyBundleQuerySettings::getValueComparisonDefinitions(const EntityBase* host) const
{
    std::list<ValueComparisonDescription> conditions;
    for (const std::string& group : getVisibleGroups(host))
        conditions.push_back(readCondition(host, group));
    return conditions;
}

ValueComparisonDescription PropertyBundleQuerySettings::getValueComparisonDefinition(const EntityBase* host,
                                                                                     uint32_t number) const
{
    return readCondition(host, queryNames::definitionGroup(static_cast<int>(number)));
}

bool PropertyBundleQuerySettings::needsUpdate(const EntityBase* host) const
{
    return host->getProperties().require(queryNames::queryCount, queryNames::settingsGroup).needsUpdate() ||
           std::ranges::any_of(getVisibleGroups(host),
                               [host](const std::string& group) { return conditionNeedsUpdate(host, group); });
}

std::list<std::string> PropertyBundleQuerySettings::getVisibleGroups(const EntityBase* host) const
{
    std::list<std::string> groups;
    for (int number = 1; number <= getGroupCount(); ++number) {
        // The comparator stands for its whole group here, so the three properties must be shown
        // and hidden together.
        if (std::string group = queryNames::definitionGroup(number);
            PropertyHelper::getPropertyVisible(host, queryNames::comparator, group))
            groups.push_back(std::move(group));
    }
    return groups;
}

void PropertyBundleQuerySettings::createPropertiesForIndex(EntityBase* host, int number) const
{
    // The leading empty entry lets a condition be without a comparator.
    std::vector<std::string> comparators{""};
    comparators.insert(comparators.end(), ValueComparisonDescription::comparators.begin(),
                       ValueComparisonDescription::comparators.end());

    const PropertyDefiner condition(host->getProperties(), queryNames::definitionGroup(number), "default");
    condition.addSelection(queryNames::name, m_definitions, "").setVisible(false);
    condition.addSelection(queryNames::comparator, comparators, "").setVisible(false);
    condition.addString(queryNames::value).setVisible(false);
}

void PropertyBundleQuerySettings::deletePropertiesForIndex(EntityBase* host, int number)
{
    // Must name the same three properties as createPropertiesForIndex; one left out would stay in
    // the host after its definition is gone.
    for (const char* name : {queryNames::name, queryNames::comparator, queryNames::value})
        host->getProperties().deleteProperty(name, queryNames::definitionGroup(number));
}

} // namespace bv
