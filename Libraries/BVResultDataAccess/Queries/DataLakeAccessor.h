#pragma once

#include "BVCore/DataLake/DataLakeAccessCfg.h"
#include "BVCore/DataLake/ValueComparisonDescription.h"
#include "BVDataStorage/Mongo/FindOptions.h"
#include "BVResultDataAccess/Metadata/ResultCollectionMetadataAccess.h"

#include <memory>
#include <optional>

class FieldQuery;

namespace bv {
class ApplicationBase;
}

/// Queries the stored results of one project: access its partition, select in any order, and then either run the query
/// or make a configuration with which any process can. Every failure is thrown, and leaves the selection as it was.
///
/// Conditions may be in other units than the stored values. Asking for a complex quantity in its other format first
/// writes converted copies of its data points, unless they exist.
class BV_RESULT_DATA_ACCESS_EXPORT DataLakeAccessor {
public:
    using Conditions = std::list<bv::ValueComparisonDescription>;

    /// Only accessing a partition by its name needs the application.
    explicit DataLakeAccessor(bv::ApplicationBase* application = nullptr);
    DataLakeAccessor(const DataLakeAccessor& other);
    DataLakeAccessor& operator=(const DataLakeAccessor& other);
    ~DataLakeAccessor();

    /// Each begins an empty selection. The first reads the campaign through the model service; the last borrows it.
    void accessPartition(const std::string& collectionName);
    void accessPartition(const MetadataCampaign& campaign, const std::string& collectionName);
    void accessPartition(const ResultCollectionMetadataAccess* metadata);

    /// Selects the series of that label, else those that it matches as a regular expression, else the one of that
    /// name, or all for an empty label. Only those stay whose free metadata meet the conditions. If that leaves none,
    /// the query finds nothing.
    void createQueryDescriptionsSeries(const Conditions& metadataConditions, const std::string& seriesLabel);
    /// Each replaces an earlier condition on its parameter. One on an unknown parameter is logged and skipped.
    void createQueryDescriptionsParameter(const Conditions& conditions);
    /// Selects the quantity of that label, else those that it matches as a regular expression. Without a comparator,
    /// all values are meant. Does nothing without a name, or for a comparator without a value.
    void createQueryDescriptionQuantity(const bv::ValueComparisonDescription& condition);

    /// Empty while no quantity is selected. DataLakeHelper runs it, and gives plain values in the conditions' units.
    bv::DataLakeAccessCfg createConfig() const;

    /// Both return {"Data": [records]}. A record has the parameters under their labels, then "Quantity", "Values" (or
    /// "Values_0" onwards) and "Series". Values are in the stored units, or in SI units when their format is converted.
    bv::JsonDocument executeQuery(const bv::mongo::FindOptions& options = {}) const;
    static bv::JsonDocument executeQuery(const bv::DataLakeAccessCfg& config,
                                         const bv::mongo::FindOptions& options = {});

private:
    /// By the ending of their partition.
    using Filters = std::map<std::string, bv::bson::Document>;

    void beginSelection(std::shared_ptr<const ResultCollectionMetadataAccess> metadata);
    const ResultCollectionMetadataAccess& getMetadata() const;
    const std::string& requireCollectionName() const;
    void addParametersOfQuantities();

    Filters createQueries() const;
    std::optional<bv::bson::Document> generateSeriesQuery() const;
    Filters generateQuantityQueries() const;
    void addSeriesToConfig(bv::DataLakeAccessCfg& config) const;

    bv::ApplicationBase* m_application;
    std::shared_ptr<const ResultCollectionMetadataAccess> m_metadata;
    /// They lie in the campaign. Until they are selected, the query does not look at the series.
    std::optional<std::vector<const MetadataSeries*>> m_series;
    std::vector<FieldQuery> m_quantities;
    std::vector<FieldQuery> m_parameters;
};
