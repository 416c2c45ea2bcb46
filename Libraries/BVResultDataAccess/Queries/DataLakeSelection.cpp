// DataLakeAccessor: the partition, and what is selected in it.
#include "BVResultDataAccess/Queries/DataLakeAccessor.h"

#include "BVCore/Json/JSONVectoriser.h"
#include "BVCore/Logging/Log.h"
#include "BVCore/Text/RegexHelper.h"
#include "BVResultDataAccess/Queries/FieldQuery.h"
#include "BVResultDataAccess/Queries/MetadataMatching.h"
#include "BVServiceFoundation/Application/ApplicationBase.h"

#include <algorithm>
#include <set>
#include <stdexcept>

namespace {

/// The label itself if it is among them, else those that it matches.
std::list<std::string> selectLabels(std::list<std::string> labels, const std::string& labelOrPattern)
{
    // The exact comparison comes first because labels may contain characters with a meaning in
    // regular expressions. As a pattern, "S(1,1)" would match the text "S1,1" but not itself.
    if (std::ranges::count(labels, labelOrPattern))
        return {labelOrPattern};
    try {
        // Narrows the by-value copy in place, so an unmatched pattern leaves an empty list rather
        // than an error.
        RegexHelper::applyRegexFilter(labels, labelOrPattern);
    } catch (const std::runtime_error&) {
        // A text such as "S(1,1" is no regular expression, but just a label that does not exist.
        return {};
    }
    return labels;
}

bool meetsConditions(const MetadataSeries& series, const DataLakeAccessor::Conditions& conditions)
{
    // An incomplete condition lets the series through. A complete one also rejects a series that
    // has no metadata value under that name, not just one whose value differs.
    return std::ranges::all_of(conditions, [&](const bv::ValueComparisonDescription& condition) {
        if (!FieldQuery::isComplete(condition))
            return true;
        const auto value = bv::JSONVectoriser::getValue(series.getMetadata(), condition.getName());
        return value && metadataValueMatches(condition, *value);
    });
}

} // namespace

DataLakeAccessor::DataLakeAccessor(bv::ApplicationBase* application) : m_application(application)
{}

// Defaulted here rather than in the header, where FieldQuery is only declared. A copy shares the
// metadata, so its series pointers refer to the same campaign.
DataLakeAccessor::DataLakeAccessor(const DataLakeAccessor&) = default;
DataLakeAccessor& DataLakeAccessor::operator=(const DataLakeAccessor&) = default;
DataLakeAccessor::~DataLakeAccessor() = default;

void DataLakeAccessor::accessPartition(const std::string& collectionName)
{
    if (!m_application)
        throw std::runtime_error("Failed to access metadata of collection: " + collectionName);
    // The metadata object is built before beginSelection() is entered, so an exception here keeps
    // the former partition and its selection.
    beginSelection(std::make_shared<ResultCollectionMetadataAccess>(
        collectionName, m_application->getModelComponent(), collectionName != m_application->getCollectionName()));
}

void DataLakeAccessor::accessPartition(const MetadataCampaign& campaign, const std::string& collectionName)
{
    beginSelection(std::make_shared<ResultCollectionMetadataAccess>(campaign, collectionName));
}

void DataLakeAccessor::accessPartition(const ResultCollectionMetadataAccess* metadata)
{
    // The deleter does nothing because the caller keeps ownership: the object must outlive its use
    // by this accessor and by copies of it. A null pointer is accepted here, and getMetadata()
    // throws on the first use.
    const auto keepAlive = [](const ResultCollectionMetadataAccess*) {};
    beginSelection({metadata, keepAlive});
}

void DataLakeAccessor::createQueryDescriptionsSeries(const Conditions& metadataConditions,
                                                     const std::string& seriesLabel)
{
    const ResultCollectionMetadataAccess& metadata = getMetadata();
    // Collected locally and stored at the end, so that an exception on the way leaves the earlier
    // series selection.
    std::vector<const MetadataSeries*> selected;
    if (seriesLabel.empty()) {
        for (const MetadataSeries& series : metadata.getMetadataCampaign().getSeriesMetadata())
            selected.push_back(&series);
    } else {
        for (const std::string& label : selectLabels(metadata.listAllSeriesLabels(), seriesLabel))
            selected.push_back(metadata.findMetadataSeries(label));
    }
    if (selected.empty()) {
        // Renaming a series changes its label, but curves that were made before still know it by its name.
        const std::list<MetadataSeries>& allSeries = metadata.getMetadataCampaign().getSeriesMetadata();
        // Takes only the first series of that name.
        if (const auto renamed = std::ranges::find(allSeries, seriesLabel, &MetadataSeries::getName);
            renamed != allSeries.end())
            selected.push_back(&*renamed);
    }
    // Filtering follows the lookup by name on purpose: a series found by its label but rejected by
    // the conditions does not start a search by name.
    std::erase_if(selected, [&](const auto* series) { return !meetsConditions(*series, metadataConditions); });
    m_series = std::move(selected);
}

void DataLakeAccessor::createQueryDescriptionsParameter(const Conditions& conditions)
{
    const ResultCollectionMetadataAccess& metadata = getMetadata();
    for (const bv::ValueComparisonDescription& condition : conditions) {
        if (!FieldQuery::isComplete(condition))
            continue;
        const MetadataParameter* parameter = metadata.findMetadataParameter(condition.getName());
        if (!parameter) {
            BV_LOG_ERROR("Trying to query for: " << condition.getName() << " which was not found in the campaign.");
            continue;
        }
        // Compares UIDs, so this also removes the unconditioned entry that
        // addParametersOfQuantities() made. Of two conditions on one parameter in the same list,
        // such as "> 1" and then "< 5", only "< 5" remains.
        std::erase_if(m_parameters, [=](const FieldQuery& query) { return query.getUID() == parameter->parameterUID; });
        m_parameters.emplace_back(*parameter, condition);
    }
}

void DataLakeAccessor::createQueryDescriptionQuantity(const bv::ValueComparisonDescription& condition)
{
    const ResultCollectionMetadataAccess& metadata = getMetadata();
    // A name alone passes, and so does a full comparison. A comparator without a value returns
    // here and keeps the quantities selected before.
    if (condition.getName().empty() || (!condition.getComparator().empty() && condition.getValue().empty()))
        return;

    std::vector<FieldQuery> selected;
    for (const std::string& label : selectLabels(metadata.listAllQuantityLabels(), condition.getName()))
        selected.emplace_back(*metadata.findMetadataQuantity(label), condition);
    // Unlike a series label without a match, which selects nothing, this is an error.
    if (selected.empty())
        throw std::runtime_error("Given quantity label expression does not match any of the possible options.");
    m_quantities = std::move(selected);
    // Must follow the assignment, since it reads m_quantities. It only adds: parameters of
    // previously selected quantities stay until the next partition is accessed.
    addParametersOfQuantities();
}

void DataLakeAccessor::beginSelection(std::shared_ptr<const ResultCollectionMetadataAccess> metadata)
{
    m_metadata = std::move(metadata);
    // These pointers lie in the previous campaign, which may have been destroyed with the old
    // metadata.
    m_series.reset();
    m_quantities.clear();
    m_parameters.clear();
}

const ResultCollectionMetadataAccess& DataLakeAccessor::getMetadata() const
{
    if (!m_metadata)
        throw std::runtime_error("Failed to access metadata of collection: ");
    return *m_metadata;
}

// Goes through every series of the campaign, not just the selected ones, and unites the parameter
// UIDs. If quantity 7 depends on parameter 1 in one series and on 2 in another, both are added.
void DataLakeAccessor::addParametersOfQuantities()
{
    // One quantity can lie over time in one series and over frequency in the next.
    std::set<uint64_t> uids;
    for (const MetadataSeries& series : m_metadata->getMetadataCampaign().getSeriesMetadata()) {
        for (const MetadataQuantity& quantity : series.getQuantities()) {
            if (std::ranges::count(m_quantities, quantity.quantityUID, &FieldQuery::getUID))
                uids.insert(quantity.dependingParameterIds.begin(), quantity.dependingParameterIds.end());
        }
    }
    for (const uint64_t uid : uids) {
        const MetadataParameter* parameter = m_metadata->findMetadataParameter(uid);
        // An existing entry is left alone because it may carry a condition. The new one has none,
        // so it restricts nothing.
        if (parameter && !std::ranges::count(m_parameters, uid, &FieldQuery::getUID))
            m_parameters.emplace_back(*parameter);
    }
}
