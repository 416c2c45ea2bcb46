#include "BVResultDataAccess/Queries/DataLakeAccessor.h"

#include "BVCore/Text/EntityName.h"
#include "BVCore/Variable/TupleDescriptionSingle.h"
#include "BVCore/Variable/TypeNames.h"
#include "BVDataStorage/Bson/Builder.h"
#include "BVDataStorage/Bson/Json.h"
#include "BVDataStorage/DataLake/DataLakeAPI.h"
#include "BVDataStorage/DataLake/DataLakeHelper.h"
#include "BVDataStorage/Queries/AdvancedQueryBuilder.h"
#include "BVResultDataAccess/Queries/FieldQuery.h"
#include "BVResultDataAccess/Queries/LabelledPoints.h"
#include "BVResultDataAccess/Queries/TransformedCopies.h"

#include <algorithm>
#include <stdexcept>

namespace {

bv::bson::Document matchUID(const std::string& field, uint64_t uid)
{
    return bv::bson::document(field, bv::bson::document("$eq", uid));
}

bv::bson::Document matchAny(const std::list<bv::bson::Document>& filters)
{
    return filters.size() == 1 ? filters.front() : AdvancedQueryBuilder::connectWithOR(filters);
}

bv::JsonDocument search(const std::string& collectionName, const std::map<std::string, bv::bson::Document>& filters,
                        const bv::mongo::FindOptions& options, LabelledPoints points)
{
    for (const auto& [ending, filter] : filters) {
        if (collectionName.empty() || ending.empty())
            throw std::runtime_error("No collection name provided");
        DataLakeHelper::createDefaultIndexesOnce(collectionName);
        const DataStorageAPI::DataLakeAPI partition(collectionName, ending);
        for (const bv::bson::Document& point : partition.getCollection().find(filter, options))
            points.add(point);
    }
    return std::move(points).createClearTextResult();
}

/// Looks each UID up only once.
LabelledPoints::LabelOfUID remember(LabelledPoints::LabelOfUID findLabel)
{
    return [findLabel, labels = std::map<uint64_t, std::string>()](uint64_t uid) mutable {
        const auto known = labels.find(uid);
        return known != labels.end() ? known->second : labels[uid] = findLabel(uid);
    };
}

} // namespace

bv::DataLakeAccessCfg DataLakeAccessor::createConfig() const
{
    bv::DataLakeAccessCfg config;
    if (m_quantities.empty())
        return config;

    config.setCollectionName(requireCollectionName());
    for (const auto& [ending, filter] : createQueries())
        config.addCollection(ending, bv::bson::toJson(filter));
    for (const FieldQuery& parameter : m_parameters) {
        config.addFieldDecoderParameter(parameter.createDecoder());
        config.addParameterValueTransformer(std::to_string(parameter.getUID()), parameter.createTransformers().front());
    }
    for (const FieldQuery& quantity : m_quantities) {
        config.addFieldDecoderQuantity(quantity.createDecoder());
        config.addQuantityValueTransformer(std::to_string(quantity.getUID()), quantity.createTransformers());
    }
    addSeriesToConfig(config);
    return config;
}

bv::JsonDocument DataLakeAccessor::executeQuery(const bv::mongo::FindOptions& options) const
{
    const std::string& collectionName = requireCollectionName();
    LabelledPoints::Parameters parameters;
    for (const FieldQuery& parameter : m_parameters)
        parameters.emplace_back(std::to_string(parameter.getUID()), parameter.getLabel());

    // The data lake also keeps the points of series that are no longer part of the project.
    const auto seriesLabel = [this](uint64_t index) {
        const MetadataSeries* series = m_metadata->findMetadataSeries(index);
        return series ? series->getLabel() : std::to_string(index);
    };
    const auto quantityLabel = [this](uint64_t uid) {
        return std::ranges::find(m_quantities, uid, &FieldQuery::getUID)->getLabel();
    };
    return search(collectionName, createQueries(), options,
                  {std::move(parameters), remember(quantityLabel), remember(seriesLabel)});
}

bv::JsonDocument DataLakeAccessor::executeQuery(const bv::DataLakeAccessCfg& config,
                                                const bv::mongo::FindOptions& options)
{
    Filters filters;
    for (const auto& [ending, text] : config.getQueriesByCollection())
        filters[ending] = bv::bson::fromJson(text);
    LabelledPoints::Parameters parameters;
    for (const auto& [field, decoder] : config.getAllFieldDecoderParameter())
        parameters.emplace_back(field, decoder.getLabel());

    const auto quantityLabel = [&config](uint64_t uid) {
        return config.getFieldDecoderQuantity(std::to_string(uid)).value().getLabel();
    };
    const auto seriesLabel = [&config](uint64_t index) {
        return config.getFieldDecoderSeries(std::to_string(index)).value().getLabel();
    };
    return search(config.getCollectionName(), filters, options,
                  {std::move(parameters), remember(quantityLabel), remember(seriesLabel)});
}

const std::string& DataLakeAccessor::requireCollectionName() const
{
    if (!m_metadata || m_metadata->getCollectionName().empty())
        throw std::runtime_error("No collection name provided");
    return m_metadata->getCollectionName();
}

DataLakeAccessor::Filters DataLakeAccessor::createQueries() const
{
    std::list<bv::bson::Document> common;
    if (const auto series = generateSeriesQuery())
        common.push_back(*series);
    for (const FieldQuery& parameter : m_parameters) {
        if (const auto filter = parameter.createFilter())
            common.push_back(*filter);
    }

    Filters filters = generateQuantityQueries();
    for (auto& [ending, filter] : filters) {
        std::list<bv::bson::Document> conditions = common;
        conditions.push_back(filter);
        filter = AdvancedQueryBuilder::connectWithAND(conditions);
    }
    return filters;
}

std::optional<bv::bson::Document> DataLakeAccessor::generateSeriesQuery() const
{
    if (!m_series)
        return std::nullopt;
    if (m_series->empty())
        return bv::bson::document(MetadataSeries::getFieldName(), bv::bson::document("$in", bv::bson::array()));

    std::list<bv::bson::Document> alternatives;
    for (const MetadataSeries* series : *m_series)
        alternatives.push_back(matchUID(MetadataSeries::getFieldName(), series->getSeriesIndex()));
    return matchAny(alternatives);
}

DataLakeAccessor::Filters DataLakeAccessor::generateQuantityQueries() const
{
    std::map<std::string, std::list<bv::bson::Document>> alternatives;
    for (const FieldQuery& quantity : m_quantities) {
        bv::bson::Document filter = matchUID(MetadataQuantity::getFieldName(), quantity.getUID());
        if (const auto values = quantity.createFilter())
            filter = AdvancedQueryBuilder::connectWithAND({filter, *values});

        if (quantity.transformationNecessary()) {
            const TransformedCopies copies(requireCollectionName(), quantity.getUID(), quantity.getStoredTuple());
            if (!copies.alreadyStoredTransformation())
                copies.storeTransformation();
            alternatives[DataLakeHelper::getTransformedCollectionEnding()].push_back(filter);
        } else {
            alternatives[DataLakeHelper::getResultCollectionEnding()].push_back(filter);
        }
    }

    Filters filters;
    for (const auto& [ending, ofPartition] : alternatives)
        filters[ending] = matchAny(ofPartition);
    return filters;
}

void DataLakeAccessor::addSeriesToConfig(bv::DataLakeAccessCfg& config) const
{
    for (const MetadataSeries& series : m_metadata->getMetadataCampaign().getSeriesMetadata()) {
        const std::string key = std::to_string(series.getSeriesIndex());
        if (const bv::JsonDocument& metadata = series.getMetadata(); metadata.IsObject() && !metadata.ObjectEmpty())
            config.addSeriesMetadata(key, metadata);
        if (m_series && !std::ranges::count(*m_series, &series))
            continue;

        bv::DataPointDecoder decoder;
        decoder.setFieldName(key);
        decoder.setLabel(bv::EntityName::getSubName(series.getName()).value_or(""));
        decoder.setDimension({1});
        decoder.setTupleInstance(bv::TupleDescriptionSingle::createInstance("", bv::TypeNames::Int64));
        config.addFieldDecoderSeries(decoder);
    }
}
