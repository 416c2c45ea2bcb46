#pragma once

#include "BVCore/Json/JsonDocument.h"
#include "BVCore/Metadata/MetadataCampaign.h"

#include <memory>

namespace bv::pipeline {

/// What one block hands to the next: the member "Data" of its document, and the campaign and series that the data
/// belong to. The producing block owns it; the blocks behind it hold pointers.
class PipelineData {
public:
    /// Present after the call, null when nothing was set.
    JsonValue& getData();
    /// A deep copy, in the record's own memory.
    void setData(const JsonValue& data);
    /// The member of the document, without a copy: the record keeps the whole document.
    void takeData(JsonDocument&& holder, const char* member);

    /// {"Selected Campaign": campaign or null, "Selected Series label": label or null}. Written again only after
    /// the campaign or the series changed.
    JsonValue& getMetadata();
    /// Reads that layout. A campaign read here belongs to the record.
    void setMetadata(const JsonValue& metadata);

    const MetadataCampaign* getCampaign() const { return m_campaign; }
    void setCampaign(const MetadataCampaign* campaign) { m_campaign = campaign; }
    const MetadataSeries* getSelectedSeries() const { return m_selectedSeries; }
    void setSelectedSeries(const MetadataSeries* series) { m_selectedSeries = series; }

private:
    const MetadataCampaign* m_campaign = nullptr;
    const MetadataSeries* m_selectedSeries = nullptr;
    JsonDocument m_document;
    JsonDocument m_heldData;
    JsonValue* m_takenData = nullptr;
    std::unique_ptr<MetadataCampaign> m_ownCampaign;
    /// What "Meta" was last written from.
    const MetadataCampaign* m_writtenCampaign = nullptr;
    const MetadataSeries* m_writtenSeries = nullptr;
};

} // namespace bv::pipeline
