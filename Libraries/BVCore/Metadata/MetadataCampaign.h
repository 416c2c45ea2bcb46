#pragma once

#include "BVCore/Metadata/MetadataSeries.h"

#include <map>

/// The description of a result collection: its series, and an overview that has each of their parameters and
/// quantities once. The maps by label point into the same campaign.
class BV_CORE_EXPORT MetadataCampaign : public bv::Serializable {
public:
    using ParametersByLabel = std::map<std::string, MetadataParameter*>;
    using QuantitiesByLabel = std::map<std::string, MetadataQuantity*>;

    MetadataCampaign() = default;
    MetadataCampaign(const MetadataCampaign& other);
    MetadataCampaign(MetadataCampaign&&) = default;
    MetadataCampaign& operator=(const MetadataCampaign& other) { return *this = MetadataCampaign(other); }
    MetadataCampaign& operator=(MetadataCampaign&&) = default;

    const std::string& getCampaignName() const { return m_name; }
    void setCampaignName(std::string name) { m_name = std::move(name); }

    const bv::JsonDocument& getMetadata() const { return m_metadata; }
    bv::JsonDocument& getMetadata() { return m_metadata; }
    void setMetadata(bv::JsonDocument metadata) { m_metadata = std::move(metadata); }

    const std::list<MetadataSeries>& getSeriesMetadata() const { return m_series; }
    /// Leaves the overview as it is.
    void addSeriesMetadata(MetadataSeries series) { m_series.push_back(std::move(series)); }

    /// Merges all series into the overview, where each parameter then has its distinct values in ascending order.
    void updateMetadataOverview();
    /// Merges the last series, if there is one. Its values are only appended.
    void updateMetadataOverviewFromLastAddedSeries();

    const std::map<uint64_t, MetadataParameter>& getMetadataParameterByUID() const { return m_parametersByUID; }
    const std::map<uint64_t, MetadataQuantity>& getMetadataQuantitiesByUID() const { return m_quantitiesByUID; }
    const ParametersByLabel& getMetadataParameterByLabel() const { return m_parametersByLabel; }
    const QuantitiesByLabel& getMetadataQuantitiesByLabel() const { return m_quantitiesByLabel; }

    /// Removes the series and the overview. The name and the free metadata stay.
    void reset();

    /// An estimate in bytes. The share of the series is also logged for the user.
    uint64_t getMemSize() const;

    void addToJsonObject(bv::JsonValue& object, bv::JsonAllocator& allocator) const override;
    /// Appends the series and gives an overview by label only, of each label's first record. Throws
    /// std::runtime_error when two records of one label differ.
    void setFromJsonObject(const bv::ConstJsonObject& object) override;

private:
    friend struct bv::json::FieldTable<MetadataCampaign>;

    void updateMetadataOverview(MetadataSeries& series);
    ParametersByLabel extractParameter();
    QuantitiesByLabel extractQuantity();

    std::list<MetadataSeries> m_series;
    std::map<uint64_t, MetadataQuantity> m_quantitiesByUID;
    std::map<uint64_t, MetadataParameter> m_parametersByUID;
    QuantitiesByLabel m_quantitiesByLabel;
    ParametersByLabel m_parametersByLabel;
    std::string m_name;
    bv::JsonDocument m_metadata;
};
