/*
 * Narrows what a data lake query offers step by step: the project decides the series and metadata
 * paths, the series decides the quantities, and the quantity decides the parameters, the tuple
 * properties and the matrix position. updateOptions runs this chain from the first property that
 * has changed. The steps share their state through the host's properties, so a later step reads
 * the options and values that an earlier one has left there, and their order matters. For a series
 * or quantity, an empty choice means no restriction, an exact label means itself, and other text
 * is applied as a regular expression.
 */
#include "BVCore/Json/JSONVectoriser.h"
#include "BVCore/Json/Json.h"
#include "BVCore/Json/JsonMerge.h"
#include "BVCore/Logging/Log.h"
#include "BVCore/Metadata/MetadataCampaign.h"
#include "BVCore/Text/RegexHelper.h"
#include "BVCore/Variable/TupleDescriptionComplex.h"
#include "BVModelEntities/Properties/PropertyHelper.h"
#include "BVModelEntities/Queries/ConditionGroup.h"
#include "BVModelEntities/Queries/PropertyBundleDataLakeQuery.h"
#include "BVModelEntities/Queries/QueryPropertyNames.h"

#include <algorithm>
#include <set>

// PropertyBundleDataLakeQuery: what is offered for a campaign and for the user's choices.

namespace queryNames = bv::queryNames;

namespace {

constexpr char optionsLogOrigin[] = "PropertyBundleDataLakeQuery::updateOptions";

/// Every list of names ends with an empty entry, which stands for no choice.
std::vector<std::string> withEmptyEntry(std::vector<std::string> options)
{
    options.emplace_back();
    return options;
}

// std::unique removes equal neighbours alone, so sorting has to come first: b, a, b becomes a, b,
// b and then a, b.
void sortUnique(std::vector<std::string>& texts)
{
    std::ranges::sort(texts);
    texts.erase(std::unique(texts.begin(), texts.end()), texts.end());
}

template <class Map>
std::vector<std::string> getLabels(const Map& byLabel)
{
    std::vector<std::string> labels;
    for (const auto& entry : byLabel)
        labels.push_back(entry.first);
    return labels;
}

std::vector<std::string> getSeriesNames(const MetadataCampaign& campaign)
{
    std::vector<std::string> seriesLabels;
    for (const MetadataSeries& series : campaign.getSeriesMetadata())
        seriesLabels.push_back(series.getLabel());
    return seriesLabels;
}

// Merges the metadata of the campaign's series into one JSON document and lists the paths in it.
// If merging fails, the error is logged and the result is empty, which leaves just the empty entry
// on offer.
std::vector<std::string> getMetadataPaths(const MetadataCampaign& campaign)
{
    bv::JsonDocument merged;
    try {
        for (const MetadataSeries& series : campaign.getSeriesMetadata())
            bv::json::mergeObjects(merged, series.getMetadata(), merged.GetAllocator());
    } catch (const std::exception& error) {
        BV_USER_LOG_AS(optionsLogOrigin, bv::ERROR_LOG, "Failed to merge metadata overview: " << error.what());
        return {};
    }

    std::list<std::string> paths;
    bv::JSONVectoriser::vectorise(merged, paths);
    return {paths.begin(), paths.end()};
}

/// The labels of the quantities of one series in their stored order, or else sorted, of all that the choice matches.
std::vector<std::string> getQuantityLabels(const MetadataCampaign& campaign, const std::string& seriesChoice)
{
    // Without a chosen series, the labels come from the map of the whole campaign.
    if (seriesChoice.empty())
        return getLabels(campaign.getMetadataQuantitiesByLabel());

    std::vector<std::string> chosen = getSeriesNames(campaign);
    // An exact label takes precedence over its reading as a pattern: with series "run.1" and
    // "run21", the choice "run.1" selects the first alone.
    const bool isPattern = std::ranges::count(chosen, seriesChoice) == 0;
    if (isPattern)
        RegexHelper::applyRegexFilter(chosen, seriesChoice);
    else
        chosen = {seriesChoice};
    // binary_search below requires a sorted range, and the campaign's series need not come in that
    // order.
    std::ranges::sort(chosen);

    std::vector<std::string> labels;
    for (const MetadataSeries& series : campaign.getSeriesMetadata()) {
        if (!std::ranges::binary_search(chosen, series.getLabel()))
            continue;
        for (const MetadataQuantity& quantity : series.getQuantities())
            labels.push_back(quantity.quantityLabel);
    }
    // Several matching series may hold a quantity of the same label, which is to be offered once.
    if (isPattern)
        sortUnique(labels);
    return labels;
}

} // namespace

// Returns true when a property that shapes the query has changed. A change high in the chain
// forces the steps below it even if their own properties are unchanged: a new project renews the
// series, the quantities and what depends on the quantity, while a new quantity leaves the list of
// series alone. The parameter count is not looked at here, as updatePropertyVisibility reports it.
bool PropertyBundleDataLakeQuery::updateOptions(EntityBase* host, const MetadataCampaign& campaign) const
{
    const auto needsUpdate = [host](const char* name, const std::string& group) {
        return host->getProperties().require(name, group).needsUpdate();
    };

    const bool hasNewProject = needsUpdate(queryNames::project, queryNames::datasetGroup);
    if (hasNewProject)
        offerSeriesAndMetadata(host, campaign);

    const bool hasNewSeries = hasNewProject || needsUpdate(queryNames::series, queryNames::datasetGroup);
    if (hasNewSeries)
        offerQuantities(host, campaign);

    // A new format on its own renews just the components and units that depend on it. In the first
    // case that is not needed, because adaptToQuantity goes through the tuple options itself.
    bool changed = hasNewSeries || needsUpdate(queryNames::name, queryNames::quantityGroup);
    if (changed)
        adaptToQuantity(host, campaign);
    else if (needsUpdate(queryNames::format, queryNames::quantityGroup))
        changed = offerTupleOptions(host, getTupleType(host));
    // Another row or column changes the index that getMatrixIndex returns, but none of the
    // options.
    changed |= needsUpdate(queryNames::row, queryNames::matrixGroup) ||
               needsUpdate(queryNames::column, queryNames::matrixGroup);

    for (int number = 1; number <= maxParameterQueries; ++number) {
        // A new name makes the type and unit shown in the group outdated, so they are looked up
        // again.
        if (const std::string group = queryNames::parameterGroup(number); needsUpdate(queryNames::name, group)) {
            describeParameter(host, campaign, group);
            changed = true;
        }
    }
    for (int number = 1; number <= maxMetadataQueries; ++number)
        changed |= bv::conditionNeedsUpdate(host, queryNames::metadataGroup(number));
    return changed || needsUpdate(queryNames::metadataCount, queryNames::datasetGroup);
}

void PropertyBundleDataLakeQuery::offerSeriesAndMetadata(EntityBase* host, const MetadataCampaign& campaign)
{
    // Merging the metadata of a campaign is done once, and the metadata groups share the resulting
    // list.
    const EntityPropertiesSelection::Texts paths = withEmptyEntry(getMetadataPaths(campaign));
    for (int number = 1; number <= maxMetadataQueries; ++number)
        PropertyHelper::getSelectionProperty(host, queryNames::name, queryNames::metadataGroup(number))
            ->resetOptions(paths);

    PropertyHelper::getSelectionProperty(host, queryNames::series, queryNames::datasetGroup)
        ->resetOptions(withEmptyEntry(getSeriesNames(campaign)));
}

// Has to run after the series have been offered, since it reads the chosen series from its
// property. Where the labels and their order are the same as before, the quantity property is not
// touched, so a change of series does not disturb the chosen quantity or a typed pattern.
void PropertyBundleDataLakeQuery::offerQuantities(EntityBase* host, const MetadataCampaign& campaign)
{
    const std::string series =
        PropertyHelper::getSelectionPropertyValue(host, queryNames::series, queryNames::datasetGroup);
    const Texts options = withEmptyEntry(getQuantityLabels(campaign, series));

    EntityPropertiesSelection* quantity =
        PropertyHelper::getSelectionProperty(host, queryNames::name, queryNames::quantityGroup);
    if (quantity->getOptionStrings() != options) {
        quantity->resetOptions(options);
        quantity->setNeedsUpdate();
    }
}

// Collects the quantities that the choice stands for and the parameters they depend on, then
// adapts the other properties to them. No choice gives all parameters of the campaign and no
// quantity, which hides the tuple and matrix properties. An exact label gives one quantity with
// its own parameters. A pattern gives all matching quantities and the union of their parameters:
// with p, q for one and q, r for another, p, q, r are offered.
void PropertyBundleDataLakeQuery::adaptToQuantity(EntityBase* host, const MetadataCampaign& campaign)
{
    const EntityPropertiesSelection* selection =
        PropertyHelper::getSelectionProperty(host, queryNames::name, queryNames::quantityGroup);
    const std::string& choice = selection->getValue();
    const MetadataCampaign::QuantitiesByLabel& byLabel = campaign.getMetadataQuantitiesByLabel();

    Quantities quantities;
    Texts parameters;
    // Filled for an exact label alone. Otherwise it stays as constructed, so that the type and
    // unit shown are not those of one arbitrary match.
    bv::TupleInstance layout;
    if (choice.empty()) {
        parameters = getLabels(campaign.getMetadataParameterByLabel());
    } else if (const auto named = byLabel.find(choice); named != byLabel.end()) {
        quantities = {named->second};
        parameters = named->second->dependingParameterLabels;
        layout = named->second->tupleDescription;
    } else {
        // The pattern is applied to the labels on offer rather than to the whole campaign, so the
        // chosen series still limits the matches.
        Texts labels = selection->getOptionStrings();
        RegexHelper::applyRegexFilter(labels, choice);
        for (const std::string& label : labels) {
            const auto matched = byLabel.find(label);
            // The options include the empty entry, which a pattern such as .* can match too. It is
            // no quantity and must not be looked up as one.
            if (label.empty() || matched == byLabel.end())
                continue;
            quantities.push_back(matched->second);
            std::ranges::copy(matched->second->dependingParameterLabels, std::back_inserter(parameters));
        }
        sortUnique(parameters);
    }

    offerParameters(host, campaign, parameters);
    adaptTupleProperties(host, quantities);
    adaptMatrixProperties(host, quantities);
    setValueProperties(host, queryNames::quantityGroup, getFirstOrEmpty(layout.getTupleElementDataTypes()),
                       getFirstOrEmpty(layout.getTupleUnits()));
}

void PropertyBundleDataLakeQuery::offerParameters(EntityBase* host, const MetadataCampaign& campaign,
                                                  const Texts& labels)
{
    const EntityPropertiesSelection::Texts options = withEmptyEntry(labels);
    // The parameter groups share one list of names, so the first group can stand for them all in
    // this comparison.
    const bool differ = PropertyHelper::getSelectionProperty(host, queryNames::name, queryNames::parameterGroup(1))
                            ->getOptionStrings() != options.entries;

    for (int number = 1; number <= maxParameterQueries; ++number) {
        const std::string group = queryNames::parameterGroup(number);
        if (differ)
            PropertyHelper::getSelectionProperty(host, queryNames::name, group)->resetOptions(options);

        // Even under the same label, another project's parameter may have another type or unit.
        describeParameter(host, campaign, group);
    }
}

// Shows the tuple properties if the tuples among the quantities have one type in common and
// offerTupleOptions knows it. Single values do not enter the set of types. With no tuple or with
// several types the properties are hidden.
void PropertyBundleDataLakeQuery::adaptTupleProperties(EntityBase* host, const Quantities& quantities)
{
    std::set<std::string> typeNames;
    for (const MetadataQuantity* quantity : quantities) {
        if (!quantity->tupleDescription.isSingle())
            typeNames.insert(quantity->tupleDescription.getTupleTypeName());
    }

    // The size is tested first because begin() of an empty set must not be dereferenced.
    const bool isTuple = typeNames.size() == 1 && offerTupleOptions(host, *typeNames.begin());
    setTuplePropertyVisibility(host, isTuple);

    constexpr size_t oneLabelAndNoChoice = 2;
    if (typeNames.size() > 1) {
        BV_LOG_AS(optionsLogOrigin, bv::WARNING_LOG,
                  "Selected quantities are different types of tuple and cannot be queried simultaneously.");
    } else if (isTuple && PropertyHelper::getSelectionProperty(host, queryNames::name, queryNames::quantityGroup)
                                  ->getOptions()
                                  .size() != oneLabelAndNoChoice) {
        BV_LOG_AS(optionsLogOrigin, bv::WARNING_LOG,
                  "Selected quantities are not exclusively tuples. Inconsistent tuple properties of the quantity "
                  "cannot be queried.");
    }
}

// Row and column are offered if the matrices among the quantities share one size. Two of 3 by 3
// leave one entry in the set and show them; 3 by 3 and 2 by 3 leave two, which hides them and logs
// a warning. Quantities without exactly two dimensions are not counted.
void PropertyBundleDataLakeQuery::adaptMatrixProperties(EntityBase* host, const Quantities& quantities)
{
    std::set<std::pair<uint32_t, uint32_t>> sizes;
    for (const MetadataQuantity* quantity : quantities) {
        if (quantity->dataDimensions.size() == 2)
            sizes.emplace(quantity->dataDimensions[0], quantity->dataDimensions[1]);
    }

    setMatrixPropertyVisibility(host, sizes.size() == 1);
    if (sizes.size() == 1) {
        setMatrixDimension(host, sizes.begin()->first, sizes.begin()->second);
    } else if (sizes.size() > 1) {
        BV_LOG_AS(optionsLogOrigin, bv::WARNING_LOG,
                  "Selected quantities have different matrix dimensions and cannot be queried simultaneously.");
    }
}

// Handles the complex type; for another name it returns false and leaves the properties as they
// are. The format has to be settled first, because its value decides which component names and
// unit combinations are offered.
bool PropertyBundleDataLakeQuery::offerTupleOptions(EntityBase* host, const std::string& typeName)
{
    if (typeName != bv::TupleDescriptionComplex::name())
        return false;

    const bv::TupleDescriptionComplex description;
    const auto offer = [host](const char* name, const Texts& options) {
        EntityPropertiesSelection* selection =
            PropertyHelper::getSelectionProperty(host, name, queryNames::quantityGroup);
        selection->resetOptions(options);
        selection->setNeedsUpdate();
        return selection;
    };

    // The chosen format stays where it is on offer, so that components and units are always those of the shown one.
    const std::string chosenFormat =
        PropertyHelper::getSelectionPropertyValue(host, queryNames::format, queryNames::quantityGroup);
    EntityPropertiesSelection* format = offer(queryNames::format, description.getAllTupleFormatNames());
    format->setValue(chosenFormat);

    // The type's name has to come first: getTupleType reads it back from there, and
    // getTupleOptions drops it.
    Texts components = description.getTupleElementNames(format->getValue());
    components.insert(components.begin(), typeName);
    offer(queryNames::component, components);
    offer(queryNames::tupleUnits, description.getUnitCombinations(format->getValue()));
    return true;
}

// An empty or unknown name clears both texts, so that the type and unit of the previous parameter
// do not end up in the query.
void PropertyBundleDataLakeQuery::describeParameter(EntityBase* host, const MetadataCampaign& campaign,
                                                    const std::string& group)
{
    const MetadataCampaign::ParametersByLabel& byLabel = campaign.getMetadataParameterByLabel();
    const auto found = byLabel.find(PropertyHelper::getSelectionPropertyValue(host, queryNames::name, group));
    if (found != byLabel.end())
        setValueProperties(host, group, found->second->typeName, found->second->unit);
    else
        setValueProperties(host, group, {}, {});
}
