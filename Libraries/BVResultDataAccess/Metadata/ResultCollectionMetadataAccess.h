#pragma once

#include "BVCore/Metadata/MetadataCampaign.h"
#include "BVResultDataAccess/Export.h"

namespace bv::components {
class ModelComponent;
}

/// The campaign of one project: its series, parameters and quantities. Labels are compared exactly, and what is found
/// lies in this object's campaign.
class BV_RESULT_DATA_ACCESS_EXPORT ResultCollectionMetadataAccess {
public:
    using Labels = std::list<std::string>;

    /// Reads the campaign through the model service. The service's own project must have a campaign entity, or this
    /// throws; another project without one gives an empty campaign.
    ResultCollectionMetadataAccess(std::string collectionName, bv::components::ModelComponent* model,
                                   bool isOtherCollection);
    ResultCollectionMetadataAccess(MetadataCampaign campaign, std::string collectionName);
    ResultCollectionMetadataAccess(ResultCollectionMetadataAccess&&) = default;
    ResultCollectionMetadataAccess& operator=(ResultCollectionMetadataAccess&&) = default;
    virtual ~ResultCollectionMetadataAccess();

    /// True only for another project in which a campaign entity was found.
    bool collectionHasMetadata() const { return m_hasMetadata; }
    const std::string& getCollectionName() const { return m_collectionName; }
    MetadataCampaign& getMetadataCampaign() { return m_campaign; }
    const MetadataCampaign& getMetadataCampaign() const { return m_campaign; }

    /// All give null when there is none.
    const MetadataParameter* findMetadataParameter(const std::string& label) const;
    const MetadataParameter* findMetadataParameter(uint64_t uid) const;
    const MetadataQuantity* findMetadataQuantity(const std::string& label) const;
    const MetadataQuantity* findMetadataQuantity(uint64_t uid) const;
    const MetadataSeries* findMetadataSeries(const std::string& label) const;
    const MetadataSeries* findMetadataSeries(uint64_t index) const;

    /// Sorted.
    Labels listAllParameterLabels() const;
    Labels listAllQuantityLabels() const;
    /// In their stored order. An unknown series has none.
    Labels listAllSeriesLabels() const;
    Labels listAllParameterLabelsFromSeries(const std::string& seriesLabel) const;
    Labels listAllQuantityLabelsFromSeries(const std::string& seriesLabel) const;

protected:
    /// Throws when there is none.
    bv::components::ModelComponent& getModelComponent() const;

private:
    void loadOwnCampaign();
    void loadOtherCampaign();

    bool m_hasMetadata = false;
    std::string m_collectionName;
    bv::components::ModelComponent* m_model = nullptr;
    MetadataCampaign m_campaign;
};
