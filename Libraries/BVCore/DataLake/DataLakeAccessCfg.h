#pragma once

#include "BVCore/DataLake/DataPointDecoder.h"
#include "BVCore/Json/JsonDocument.h"
#include "BVCore/Processing/ValueProcessing.h"

#include <list>
#include <map>
#include <optional>

namespace bv {

/// The complete recipe for fetching one set of results and turning the stored documents into labelled values in the
/// requested units, so that a process that never saw the query can do it.
///
/// Adding replaces an entry of the same key. Getters that return no optional throw std::out_of_range for an absent key.
class BV_CORE_EXPORT DataLakeAccessCfg : public Serializable {
public:
    using DecodersByField = std::map<std::string, DataPointDecoder>;
    /// Points into the same configuration. Of two decoders with one label it has the later.
    using DecodersByLabel = std::map<std::string, const DataPointDecoder*>;
    using OptionalDecoder = std::optional<DataPointDecoder>;

    const std::string& getCollectionName() const { return m_collectionName; }
    void setCollectionName(std::string name) { m_collectionName = std::move(name); }

    /// A partition is named by what follows the collection name, and its query is a filter as JSON text.
    void addCollection(const std::string& partition, std::string query) { m_queries[partition] = std::move(query); }
    bool hasCollection(const std::string& partition) const { return m_queries.contains(partition); }
    const std::string& getQueryForCollection(const std::string& partition) const { return m_queries.at(partition); }
    const std::map<std::string, std::string>& getQueriesByCollection() const { return m_queries; }

    void addSeriesMetadata(const std::string& series, JsonDocument metadata);
    bool hasSeriesMetadata(const std::string& series) const { return m_seriesMetadata.contains(series); }
    const JsonDocument& getSeriesMetadata(const std::string& series) const { return m_seriesMetadata.at(series); }
    JsonDocument& getSeriesMetadata(const std::string& series) { return m_seriesMetadata.at(series); }

    void addFieldDecoderParameter(const DataPointDecoder& decoder) { m_parameters.add(decoder); }
    OptionalDecoder getFieldDecoderParameter(const std::string& field) const { return m_parameters.find(field); }
    OptionalDecoder getFieldDecoderParameterByLabel(const std::string& label) const;
    const DecodersByField& getAllFieldDecoderParameter() const { return m_parameters.byField; }
    const DecodersByLabel& getAllFieldDecoderParameterByLabel() const { return m_parameters.byLabel; }
    size_t getNumberOfFieldDecoderParameter() const { return m_parameters.byField.size(); }

    void addFieldDecoderQuantity(const DataPointDecoder& decoder) { m_quantities.add(decoder); }
    OptionalDecoder getFieldDecoderQuantity(const std::string& field) const { return m_quantities.find(field); }
    OptionalDecoder getFieldDecoderQuantityByLabel(const std::string& label) const;
    const DecodersByLabel& getAllFieldDecoderQuantityByLabel() const { return m_quantities.byLabel; }

    void addFieldDecoderSeries(const DataPointDecoder& decoder) { m_series.add(decoder); }
    OptionalDecoder getFieldDecoderSeries(const std::string& field) const { return m_series.find(field); }
    const DecodersByLabel& getAllFieldDecoderSeriesByLabel() const { return m_series.byLabel; }

    ValueProcessing& addParameterValueTransformer(const std::string& field, ValueProcessing chain);
    bool hasParameterValueTransformer(const std::string& field) const;
    const ValueProcessing& getParameterValueTransformer(const std::string& field) const;

    /// One chain for each element of the quantity's tuple.
    void addQuantityValueTransformer(const std::string& field, std::list<ValueProcessing> chains);
    bool hasQuantityValueTransformer(const std::string& field) const;
    const std::list<ValueProcessing>& getQuantityValueTransformer(const std::string& field) const;

    void addToJsonObject(JsonValue& object, JsonAllocator& allocator) const override;
    void setFromJsonObject(const ConstJsonObject& object) override;

private:
    friend struct json::FieldTable<DataLakeAccessCfg>;

    /// The decoders of one kind. A copy's labels point to the copy's decoders.
    struct BV_CORE_EXPORT Decoders {
        Decoders() = default;
        Decoders(const Decoders& other);
        Decoders(Decoders&&) = default;
        Decoders& operator=(const Decoders& other) { return *this = Decoders(other); }
        Decoders& operator=(Decoders&&) = default;

        void add(const DataPointDecoder& decoder);
        OptionalDecoder find(const std::string& field) const;
        OptionalDecoder findByLabel(const std::string& label) const;

        DecodersByField byField;
        DecodersByLabel byLabel;
    };

    std::string m_collectionName;
    std::map<std::string, std::string> m_queries;
    std::map<std::string, JsonDocument> m_seriesMetadata;
    Decoders m_parameters;
    Decoders m_quantities;
    Decoders m_series;
    std::map<std::string, ValueProcessing> m_parameterTransformers;
    std::map<std::string, std::list<ValueProcessing>> m_quantityTransformers;
};

} // namespace bv
