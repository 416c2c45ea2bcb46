/*
 * Creates the properties of a data lake query and controls which of them are visible, writable and
 * in range. setProperties has to come first, since it adds the properties for the largest number
 * of parameter and metadata conditions at once; afterwards groups are shown and hidden, but not
 * added or removed. Visibility is more than display: the code that reads the query takes hidden
 * tuple or matrix properties to mean that the quantity has no such part. The small setters at the
 * end are shared by the code that offers options and the code that restores a stored query.
 */
#include "BVModelEntities/Queries/PropertyBundleDataLakeQuery.h"

#include "BVModelEntities/Properties/PropertyDefiner.h"
#include "BVModelEntities/Properties/PropertyHelper.h"
#include "BVModelEntities/Queries/ConditionGroup.h"
#include "BVModelEntities/Queries/QueryPropertyNames.h"

#include <algorithm>

namespace queryNames = bv::queryNames;

std::string PropertyBundleDataLakeQuery::getQuerySettingsGroupName()
{
    return queryNames::settingsGroup;
}

void PropertyBundleDataLakeQuery::setProperties(EntityBase* host)
{
    const PropertyDefiner withDefaults(host->getProperties(), {}, "default");
    const PropertyDefiner withoutDefaults(host->getProperties(), {});
    const Texts comparators = getComparatorOptions();

    withoutDefaults.inGroup(queryNames::datasetGroup).addProjectList(queryNames::project, "");
    const PropertyDefiner dataset = withDefaults.inGroup(queryNames::datasetGroup);
    // Custom values let the user type a regular expression that matches several series. The same
    // holds for the quantity's name below.
    dataset.addSelection(queryNames::series, {""}, "").setAllowCustomValues(true);
    // The maximum is the number of groups created below, and a higher count would refer to groups
    // that do not exist.
    dataset.addInteger(queryNames::parameterCount, 0, 0, maxParameterQueries).setAllowCustomValues(false);
    dataset.addInteger(queryNames::metadataCount, 0, 0, maxMetadataQueries).setAllowCustomValues(false);

    // Type and unit are read-only for the user, as they follow from the chosen quantity or
    // parameter and are written by setValueProperties.
    const auto addValueInformation = [&](const std::string& group) {
        for (const char* name : {queryNames::dataType, queryNames::unit})
            withoutDefaults.inGroup(group).addString(name).setReadOnly(true);
    };
    const auto addComparison = [&](const std::string& group) {
        withDefaults.inGroup(group).addString(queryNames::value).setGroupChanges(true);
        withDefaults.inGroup(group)
            .addSelection(queryNames::comparator, comparators, comparators.front())
            .setGroupChanges(true);
    };

    const PropertyDefiner quantity = withDefaults.inGroup(queryNames::quantityGroup);
    quantity.addSelection(queryNames::name, {""}, "").setAllowCustomValues(true);
    // Hidden until a tuple is chosen, so that a new query counts as one for a single value.
    for (const char* name : {queryNames::component, queryNames::format, queryNames::tupleUnits})
        quantity.addSelection(name, {""}, "").setVisible(false);
    // The upper limit applies until setMatrixDimension replaces it by the size of the matrix.
    for (const char* name : {queryNames::row, queryNames::column})
        withDefaults.inGroup(queryNames::matrixGroup).addInteger(name, 1, 1, 500).setVisible(false);
    addValueInformation(queryNames::quantityGroup);
    addComparison(queryNames::quantityGroup);

    withDefaults.inGroup(queryNames::settingsGroup).addBool(queryNames::orderReproducible, true);

    for (int number = 1; number <= maxMetadataQueries; ++number) {
        const std::string group = queryNames::metadataGroup(number);
        withDefaults.inGroup(group).addSelection(queryNames::name, {""}, "").setGroupChanges(true);
        addComparison(group);
        bv::setConditionVisible(host, group, false);
    }
    for (int number = 1; number <= maxParameterQueries; ++number) {
        const std::string group = queryNames::parameterGroup(number);
        withDefaults.inGroup(group).addSelection(queryNames::name, {""}, "");
        addValueInformation(group);
        addComparison(group);
        setParameterVisible(host, group, false);
    }
}

// Shows the groups up to each count: with a count of 2, groups 1 and 2 are visible and the others
// hidden. Parameter groups are updated when their count has changed. Metadata groups are updated
// on each call, and the result tells whether that made a difference.
bool PropertyBundleDataLakeQuery::updatePropertyVisibility(EntityBase* host)
{
    const EntityPropertiesInteger* parameterCount =
        PropertyHelper::getIntegerProperty(host, queryNames::parameterCount);
    bool changed = parameterCount->needsUpdate();
    if (changed) {
        for (int number = 1; number <= maxParameterQueries; ++number)
            setParameterVisible(host, queryNames::parameterGroup(number), number <= parameterCount->getValue());
    }

    const int metadataCount = PropertyHelper::getIntegerPropertyValue(host, queryNames::metadataCount);
    // The operator |= does not short-circuit, so the remaining groups are updated even after a
    // change has been found.
    for (int number = 1; number <= maxMetadataQueries; ++number)
        changed |= bv::setConditionVisible(host, queryNames::metadataGroup(number), number <= metadataCount);
    return changed;
}

// Fixes what defines the data of the query. The parameter count and conditions, the matrix
// position and the setting for a reproducible order stay open to the user.
void PropertyBundleDataLakeQuery::lockAllProperties(EntityBase* host) const
{
    const auto lock = [host](std::initializer_list<const char*> properties, const std::string& group) {
        for (const char* name : properties)
            host->getProperties().require(name, group).setReadOnly(true);
    };

    lock({queryNames::project, queryNames::series, queryNames::metadataCount}, queryNames::datasetGroup);
    lock({queryNames::name, queryNames::component, queryNames::format, queryNames::tupleUnits, queryNames::dataType,
          queryNames::unit, queryNames::value, queryNames::comparator},
         queryNames::quantityGroup);
    for (int number = 1; number <= maxMetadataQueries; ++number)
        lock({queryNames::name, queryNames::value, queryNames::comparator}, queryNames::metadataGroup(number));
}

// The empty entry at the end stands for no comparison. It must not come first, because
// setProperties takes the first option as the default.
PropertyBundleDataLakeQuery::Texts PropertyBundleDataLakeQuery::getComparatorOptions()
{
    const auto& comparators = bv::ValueComparisonDescription::comparators;
    Texts options(comparators.begin(), comparators.end());
    options.emplace_back();
    return options;
}

void PropertyBundleDataLakeQuery::setParameterVisible(EntityBase* host, const std::string& group, bool visible)
{
    bv::setConditionVisible(host, group, visible);
    host->getProperties().updateVisibility({queryNames::dataType, queryNames::unit}, visible, group);
}

// The plain unit and the tuple units exclude each other, so one is shown when the other is hidden.
// The result covers the tuple properties alone.
bool PropertyBundleDataLakeQuery::setTuplePropertyVisibility(EntityBase* host, bool visible)
{
    host->getProperties().updateVisibility({queryNames::unit}, !visible, queryNames::quantityGroup);
    return host->getProperties().updateVisibility({queryNames::component, queryNames::format, queryNames::tupleUnits},
                                                  visible, queryNames::quantityGroup);
}

// getMatrixIndex looks at the visibility of the column to tell whether there is a matrix at all.
bool PropertyBundleDataLakeQuery::setMatrixPropertyVisibility(EntityBase* host, bool visible)
{
    return host->getProperties().updateVisibility({queryNames::row, queryNames::column}, visible,
                                                  queryNames::matrixGroup);
}

void PropertyBundleDataLakeQuery::setMatrixDimension(EntityBase* host, uint32_t rows, uint32_t columns)
{
    // An entry that was chosen in a larger matrix would address the wrong value of this one.
    for (const auto& [name, size] : {std::pair(queryNames::row, rows), std::pair(queryNames::column, columns)}) {
        // Keeps the size within 1 and INT32_MAX, so that the cast cannot turn negative and the
        // range is not empty even for a size of 0.
        const auto last = static_cast<int32_t>(std::clamp<uint32_t>(size, 1, INT32_MAX));
        EntityPropertiesInteger* position = PropertyHelper::getIntegerProperty(host, name, queryNames::matrixGroup);
        // With 3 columns, a chosen column 5 becomes 3 and a chosen column 2 stays.
        position->setMax(last).setValue(std::clamp(position->getValue(), 1, last));
    }
}

// Empty texts clear what was shown before. Metadata groups have no type and unit, so this is for
// the quantity and parameter groups.
void PropertyBundleDataLakeQuery::setValueProperties(EntityBase* host, const std::string& group,
                                                     const std::string& dataType, const std::string& unit)
{
    PropertyHelper::setStringPropertyValue(dataType, host, queryNames::dataType, group);
    PropertyHelper::setStringPropertyValue(unit, host, queryNames::unit, group);
}
