/*
 * Turns the host's properties into the comparisons of a data lake query and, in the other
 * direction, fills the properties from a stored query. The readers use the visibility of the tuple
 * and matrix properties to decide whether those parts belong to the query. reset works without a
 * campaign, so it offers just the stored series, quantity and metadata names, while the parameters
 * get the query's full list to choose from. What it writes has to keep the form that the readers
 * expect: the tuple type first among the components, the units combined into one text, and counts
 * that match the filled groups.
 */
#include "BVCore/DataLake/DataLakeQueryCfg.h"
#include "BVCore/Variable/TupleDescription.h"
#include "BVCore/Variable/TypeNames.h"
#include "BVModelEntities/Properties/PropertyHelper.h"
#include "BVModelEntities/Queries/ConditionGroup.h"
#include "BVModelEntities/Queries/PropertyBundleDataLakeQuery.h"
#include "BVModelEntities/Queries/QueryPropertyNames.h"

// PropertyBundleDataLakeQuery: reading a query out of the properties, and writing a stored one into them.

namespace queryNames = bv::queryNames;

namespace {

std::list<std::string> listOptions(const EntityBase* host, const char* name, const std::string& group)
{
    const std::vector<std::string> options =
        PropertyHelper::getSelectionProperty(host, name, group)->getOptionStrings();
    return {options.begin(), options.end()};
}

// Replaces the whole list by the stored text, so no campaign has to be read to find out what else
// could be offered.
void offerOnly(EntityBase* host, const char* name, const std::string& group, const std::string& option)
{
    PropertyHelper::getSelectionProperty(host, name, group)->resetOptions({option});
}

// Name and comparator become lists of one option, which leaves nothing else to pick. Parameter
// conditions are not written this way, because resetParameters keeps their lists complete.
void showFixedCondition(EntityBase* host, const std::string& group, const bv::ValueComparisonDescription& condition)
{
    offerOnly(host, queryNames::name, group, condition.getName());
    offerOnly(host, queryNames::comparator, group, condition.getComparator());
    PropertyHelper::setStringPropertyValue(condition.getValue(), host, queryNames::value, group);
}

} // namespace

std::string PropertyBundleDataLakeQuery::getSelectedProject(const EntityBase* host) const
{
    return PropertyHelper::getProjectPropertyValue(host, queryNames::project);
}

std::string PropertyBundleDataLakeQuery::getSelectedSeries(const EntityBase* host) const
{
    return PropertyHelper::getSelectionPropertyValue(host, queryNames::series, queryNames::datasetGroup);
}

// Starts with the plain condition and adds the tuple part if the tuple properties are visible.
// Hidden ones may still hold the options of an earlier quantity, so their values are not read.
bv::ValueComparisonDescription PropertyBundleDataLakeQuery::getQuantityQuery(const EntityBase* host) const
{
    const auto getText = [host](const char* name) {
        return PropertyHelper::getStringPropertyValue(host, name, queryNames::quantityGroup);
    };
    const auto getChoice = [host](const char* name) {
        return PropertyHelper::getSelectionPropertyValue(host, name, queryNames::quantityGroup);
    };

    bv::ValueComparisonDescription query =
        bv::readCondition(host, queryNames::quantityGroup, getText(queryNames::dataType), getText(queryNames::unit));
    if (tuplePropertiesAreVisible(host)) {
        bv::TupleInstance tuple(getTupleType(host));
        tuple.setTupleFormatName(getChoice(queryNames::format));
        // The property holds the units of all elements as one text, which is split here into one
        // unit for each element. resetQuantity does the reverse.
        tuple.setTupleUnits(bv::TupleDescription::separateCombinedUnitString(getChoice(queryNames::tupleUnits)));
        // Two doubles fit the complex type, which is the tuple type that offerTupleOptions
        // handles.
        tuple.setTupleElementDataTypes({bv::TypeNames::Double, bv::TypeNames::Double});
        query.setTupleInstance(tuple);
        query.setTupleTarget(getChoice(queryNames::component));
    }
    // For a quantity that is no matrix, this passes on noMatrixIndex.
    query.setDimensionIndex(static_cast<int32_t>(getMatrixIndex(host).first));
    return query;
}

// Reads the groups from 1 up to the count. With a count of 2, groups 1 and 2 are read, and
// whatever a hidden group 3 still holds stays out of the query. A count of 0 gives an empty list.
PropertyBundleDataLakeQuery::Comparisons PropertyBundleDataLakeQuery::getParameterQueries(const EntityBase* host) const
{
    Comparisons queries;
    const int count =
        PropertyHelper::getIntegerPropertyValue(host, queryNames::parameterCount, queryNames::datasetGroup);
    for (int number = 1; number <= count; ++number) {
        const std::string group = queryNames::parameterGroup(number);
        queries.push_back(bv::readCondition(host, group,
                                            PropertyHelper::getStringPropertyValue(host, queryNames::dataType, group),
                                            PropertyHelper::getStringPropertyValue(host, queryNames::unit, group)));
    }
    return queries;
}

// Counts like getParameterQueries, but passes no type or unit, since setProperties adds no such
// properties to the metadata groups.
PropertyBundleDataLakeQuery::Comparisons PropertyBundleDataLakeQuery::getMetadataQueries(const EntityBase* host) const
{
    Comparisons queries;
    const int count =
        PropertyHelper::getIntegerPropertyValue(host, queryNames::metadataCount, queryNames::datasetGroup);
    for (int number = 1; number <= count; ++number)
        queries.push_back(bv::readCondition(host, queryNames::metadataGroup(number)));
    return queries;
}

bool PropertyBundleDataLakeQuery::getOrderReproducible(const EntityBase* host) const
{
    return PropertyHelper::getBoolPropertyValue(host, queryNames::orderReproducible, queryNames::settingsGroup);
}

// Returns the position in the matrix as a zero-based index, counted row by row, together with row
// and column as text. The column property's maximum serves as the length of a row, so
// setMatrixDimension must have set it to the size of the current matrix.
std::pair<uint32_t, std::string> PropertyBundleDataLakeQuery::getMatrixIndex(const EntityBase* host) const
{
    const EntityPropertiesInteger* columns =
        PropertyHelper::getIntegerProperty(host, queryNames::column, queryNames::matrixGroup);
    // A hidden column property means that the quantity is no matrix, whatever number the property
    // still holds.
    if (!columns->getVisible())
        return {noMatrixIndex, {}};

    const int64_t row = PropertyHelper::getIntegerPropertyValue(host, queryNames::row, queryNames::matrixGroup);
    const int64_t column = columns->getValue();
    // Row 2 and column 3 of a matrix with 4 columns give (2 - 1) * 4 + (3 - 1) = 6 and the text
    // "23".
    return {static_cast<uint32_t>((row - 1) * columns->getMax() + (column - 1)),
            std::to_string(row) + std::to_string(column)};
}

// The first group can answer for the others, since offerParameters and resetParameters give the
// same names to each of them. The empty entry is part of the list.
std::list<std::string> PropertyBundleDataLakeQuery::getParameterOptions(const EntityBase* host) const
{
    return listOptions(host, queryNames::name, queryNames::parameterGroup(1));
}

std::list<std::string> PropertyBundleDataLakeQuery::getQuantityOptions(const EntityBase* host) const
{
    return listOptions(host, queryNames::name, queryNames::quantityGroup);
}

std::list<std::string> PropertyBundleDataLakeQuery::getTupleOptions(const EntityBase* host) const
{
    // The first component is the type's name, which stands for the whole tuple.
    std::list<std::string> components = listOptions(host, queryNames::component, queryNames::quantityGroup);
    // pop_front on an empty list is undefined behaviour.
    if (!components.empty())
        components.pop_front();
    return components;
}

// Relies on the type's name being the first component, as offerTupleOptions and resetQuantity put
// it there. Before either has run, the list holds one empty entry, so the result is empty.
std::string PropertyBundleDataLakeQuery::getTupleType(const EntityBase* host) const
{
    return getFirstOrEmpty(PropertyHelper::getSelectionProperty(host, queryNames::component, queryNames::quantityGroup)
                               ->getOptionStrings());
}

// Format, component and tuple units are shown and hidden together by setTuplePropertyVisibility,
// so one of them can answer for all three.
bool PropertyBundleDataLakeQuery::tuplePropertiesAreVisible(const EntityBase* host) const
{
    return PropertyHelper::getPropertyVisible(host, queryNames::format, queryNames::quantityGroup);
}

// Writes into existing properties, so setProperties must have run on the host before. The matrix
// size is taken from the query, because there is no campaign here to look it up in.
void PropertyBundleDataLakeQuery::reset(EntityBase* host, const DataLakeQueryCfg& query) const
{
    resetParameters(host, query);
    resetQuantity(host, query.getValueDescriptionQuantities());
    PropertyHelper::setProjectPropertyValue(query.getCollectionName(), host, queryNames::project,
                                            queryNames::datasetGroup);
    offerOnly(host, queryNames::series, queryNames::datasetGroup, query.getSeriesLabel());
    resetMetadata(host, query.getValueDescriptionSeriesMD());

    if (const std::vector<uint32_t>& size = query.getMatrixDimensions(); size.size() == 2) {
        setMatrixDimension(host, size[0], size[1]);
        setMatrixPropertyVisibility(host, true);
    }
}

// Works in two passes. The first brings every parameter group to the same blank, hidden state, so
// that nothing of an earlier query remains; the second fills and shows one group for each stored
// condition. The groups exist up to maxParameterQueries, which is therefore the limit for the
// conditions.
void PropertyBundleDataLakeQuery::resetParameters(EntityBase* host, const DataLakeQueryCfg& query)
{
    EntityPropertiesSelection::Texts parameters = query.getParameterOptions();
    // The empty entry allows a group to have no parameter chosen.
    parameters.entries.insert(parameters.entries.begin(), "");
    const EntityPropertiesSelection::Texts comparators = getComparatorOptions();

    for (int number = 1; number <= maxParameterQueries; ++number) {
        const std::string group = queryNames::parameterGroup(number);
        setValueProperties(host, group, {}, {});
        PropertyHelper::setStringPropertyValue({}, host, queryNames::value, group);
        PropertyHelper::getSelectionProperty(host, queryNames::name, group)->resetOptions(parameters);
        PropertyHelper::getSelectionProperty(host, queryNames::comparator, group)->resetOptions(comparators);
        setParameterVisible(host, group, false);
    }

    const Comparisons& conditions = query.getValueDescriptionParameters();
    // updatePropertyVisibility and getParameterQueries go by this count, so it has to match the
    // number of groups filled below.
    PropertyHelper::setIntegerPropertyValue(static_cast<int32_t>(conditions.size()), host, queryNames::parameterCount,
                                            queryNames::datasetGroup);
    int number = 0;
    for (const bv::ValueComparisonDescription& condition : conditions) {
        const std::string group = queryNames::parameterGroup(++number);
        const bv::TupleInstance& layout = condition.getTupleInstance();
        setValueProperties(host, group, getFirstOrEmpty(layout.getTupleElementDataTypes()),
                           getFirstOrEmpty(layout.getTupleUnits()));
        PropertyHelper::setStringPropertyValue(condition.getValue(), host, queryNames::value, group);
        // Name and comparator are selected from the lists that the first pass has offered, so that
        // pass has to come before.
        PropertyHelper::setSelectionPropertyValue(condition.getName(), host, queryNames::name, group);
        PropertyHelper::setSelectionPropertyValue(condition.getComparator(), host, queryNames::comparator, group);
        setParameterVisible(host, group, true);
    }
}

// A single value shows its one unit, a tuple shows component, format and combined units instead.
// The texts come from the stored layout, not from the tuple description, so just the stored format
// and units are on offer.
void PropertyBundleDataLakeQuery::resetQuantity(EntityBase* host, const bv::ValueComparisonDescription& quantity)
{
    const bv::TupleInstance& layout = quantity.getTupleInstance();
    setTuplePropertyVisibility(host, !layout.isSingle());

    if (layout.isSingle()) {
        PropertyHelper::setStringPropertyValue(getFirstOrEmpty(layout.getTupleUnits()), host, queryNames::unit,
                                               queryNames::quantityGroup);
    } else {
        EntityPropertiesSelection* component =
            PropertyHelper::getSelectionProperty(host, queryNames::component, queryNames::quantityGroup);
        component->resetOptions({layout.getTupleTypeName()});
        // The type's name is already on offer as the first entry. A target that differs from it is
        // one component, which is added and selected; an empty target adds nothing.
        if (const std::string& target = quantity.getTupleTarget(); !target.empty() && !component->hasOption(target)) {
            component->addOption(target);
            component->setValue(target);
        }
        // The units of the elements are joined into one text, the form in which getQuantityQuery
        // reads them.
        offerOnly(host, queryNames::tupleUnits, queryNames::quantityGroup,
                  bv::TupleDescription::createCombinedUnitsString(layout.getTupleUnits()));
        offerOnly(host, queryNames::format, queryNames::quantityGroup, layout.getTupleFormatName());
    }

    PropertyHelper::setStringPropertyValue(layout.getTupleTypeName(), host, queryNames::dataType,
                                           queryNames::quantityGroup);
    showFixedCondition(host, queryNames::quantityGroup, quantity);
}

// Empties and hides all metadata groups before filling those that are needed. After a query with
// three conditions, one with a single condition would otherwise still show the old entries in
// groups 2 and 3.
void PropertyBundleDataLakeQuery::resetMetadata(EntityBase* host, const Comparisons& conditions)
{
    for (int number = 1; number <= maxMetadataQueries; ++number) {
        showFixedCondition(host, queryNames::metadataGroup(number), {});
        bv::setConditionVisible(host, queryNames::metadataGroup(number), false);
    }

    // The count has to agree with the groups shown below, because updatePropertyVisibility shows
    // the groups up to it.
    PropertyHelper::setIntegerPropertyValue(static_cast<int32_t>(conditions.size()), host, queryNames::metadataCount,
                                            queryNames::datasetGroup);
    int number = 0;
    for (const bv::ValueComparisonDescription& condition : conditions) {
        const std::string group = queryNames::metadataGroup(++number);
        showFixedCondition(host, group, condition);
        bv::setConditionVisible(host, group, true);
    }
}
