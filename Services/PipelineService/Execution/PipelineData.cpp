/*
 * Holds a block's output as JSON, either copied into the record's own document or left inside a
 * document it took over; a non-null m_takenData makes getData return the latter. Metadata becomes
 * JSON only when getMetadata is called, which compares the current campaign and series pointers
 * with those last written.
 */
#include "PipelineService/Execution/PipelineData.h"

namespace bv::pipeline {

namespace {

constexpr char dataKey[] = "Data";
constexpr char metaKey[] = "Meta";
constexpr char campaignKey[] = "Selected Campaign";
constexpr char seriesKey[] = "Selected Series label";

// The document must be an object. A missing member is added as null, and the reference holds only
// until another member is added.
JsonValue& member(JsonDocument& document, const char* name)
{
    if (!document.HasMember(name))
        document.AddMember(JsonValue(name, document.GetAllocator()), JsonValue(), document.GetAllocator());
    return document[name];
}

} // namespace

JsonValue& PipelineData::getData()
{
    return m_takenData ? *m_takenData : member(m_document, dataKey);
}

void PipelineData::setData(const JsonValue& data)
{
    m_takenData = nullptr;
    // Releases the document taken over earlier, so the data passed in must not lie inside it.
    m_heldData = JsonDocument();
    member(m_document, dataKey).CopyFrom(data, m_document.GetAllocator());
}

void PipelineData::takeData(JsonDocument&& holder, const char* name)
{
    m_heldData = std::move(holder);
    // Taken after the move: the members stay where the document's memory put them.
    m_takenData = m_heldData.IsObject() ? &member(m_heldData, name) : nullptr;
    // A holder that is no object, such as [1, 2], gives null data. Without this step the value of
    // an earlier setData would show again.
    if (!m_takenData)
        member(m_document, dataKey).SetNull();
}

JsonValue& PipelineData::getMetadata()
{
    JsonAllocator& allocator = m_document.GetAllocator();
    const bool present = m_document.HasMember(metaKey);
    JsonValue& meta = member(m_document, metaKey);
    if (!present || !meta.IsObject()) {
        meta.SetObject();
        meta.AddMember(campaignKey, JsonValue(), allocator);
        meta.AddMember(seriesKey, JsonValue(), allocator);
        // The fresh object holds only nulls, so both marks are cleared to have a known campaign
        // and series written into it again.
        m_writtenCampaign = nullptr;
        m_writtenSeries = nullptr;
    }
    // Serialising a large campaign is costly, and a record's campaign rarely changes once it is set.
    if (m_campaign && m_campaign != m_writtenCampaign) {
        JsonValue campaign(rapidjson::kObjectType);
        m_campaign->addToJsonObject(campaign, allocator);
        meta.RemoveMember(campaignKey);
        meta.AddMember(campaignKey, campaign, allocator);
        m_writtenCampaign = m_campaign;
    }
    if (m_selectedSeries && m_selectedSeries != m_writtenSeries) {
        meta.RemoveMember(seriesKey);
        meta.AddMember(seriesKey, JsonValue(m_selectedSeries->getLabel().c_str(), allocator), allocator);
        m_writtenSeries = m_selectedSeries;
    }
    return meta;
}

void PipelineData::setMetadata(const JsonValue& metadata)
{
    if (!metadata.IsObject())
        return;
    if (const auto campaign = metadata.FindMember(campaignKey);
        campaign != metadata.MemberEnd() && campaign->value.IsObject()) {
        // Read into a new object first: if reading throws, the old campaign stays in place. The
        // new one also gets another address than the one it replaces, and getMetadata tells
        // campaigns apart by address.
        auto read = std::make_unique<MetadataCampaign>();
        read->setFromJsonObject(campaign->value.GetObject());
        m_ownCampaign = std::move(read);
        m_campaign = m_ownCampaign.get();
        // The selected series may lie inside the campaign that was just released.
        m_selectedSeries = nullptr;
    }
    const auto label = metadata.FindMember(seriesKey);
    if (m_campaign && label != metadata.MemberEnd() && label->value.IsString()) {
        const std::string wanted = label->value.GetString();
        // The loop has no early exit, so the last of several series with the same label wins.
        // Without a match the selection stays as it is.
        for (const MetadataSeries& series : m_campaign->getSeriesMetadata()) {
            if (series.getLabel() == wanted)
                m_selectedSeries = &series;
        }
    }
}

} // namespace bv::pipeline
