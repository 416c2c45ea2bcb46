/*
 * Checks the record that blocks hand on: its JSON data, and the metadata that describe a campaign
 * and the selected series. The tests set a campaign by address, whereas metadata given as JSON
 * lead to a campaign that the receiving record owns.
 */
#include "BVCore/Json/JsonText.h"
#include "PipelineService/Execution/PipelineData.h"

#include <gmock/gmock.h>

namespace bv::pipeline {
namespace {

// Adds the series in the order of the list, so that a test can pick one with front() or back().
MetadataCampaign campaignWithSeries(const std::vector<std::pair<std::string, uint64_t>>& series)
{
    MetadataCampaign campaign;
    campaign.setCampaignName("Lab");
    for (const auto& [label, index] : series) {
        MetadataSeries entry("Dataset/" + label);
        entry.setLabel(label);
        entry.setIndex(index);
        campaign.addSeriesMetadata(std::move(entry));
    }
    return campaign;
}

TEST(PipelineData, AFreshRecordHasNullDataAndNullMetadata)
{
    PipelineData record;
    EXPECT_TRUE(record.getData().IsNull());
    // Two calls must give the same address, so the getter returns a lasting value and no
    // temporary.
    EXPECT_EQ(&record.getData(), &record.getData());
    EXPECT_EQ(json::toJson(record.getMetadata()), R"({"Selected Campaign":null,"Selected Series label":null})");
}

TEST(PipelineData, TakenDataAreTheMemberOfTheDocumentAndACopyReplacesThem)
{
    JsonDocument result;
    result.parse(R"({"Data": [{"x": 1.5}], "Other": 2})");
    // Noted before the document is moved away: the same address afterwards shows that the value
    // was taken over in place.
    const JsonValue* const member = &result["Data"];
    PipelineData record;
    record.takeData(std::move(result), "Data");
    EXPECT_EQ(&record.getData(), member) << "the data were copied";
    EXPECT_EQ(json::toJson(record.getData()), R"([{"x":1.5}])");

    JsonDocument copied;
    copied.parse("[3]");
    record.setData(copied);
    EXPECT_EQ(json::toJson(record.getData()), "[3]");
}

TEST(PipelineData, MetadataTravelsAndFollowsAChangedCampaign)
{
    const MetadataCampaign first = campaignWithSeries({{"Run 1", 1}, {"Run 2", 2}});
    PipelineData producer;
    producer.setCampaign(&first);
    producer.setSelectedSeries(&first.getSeriesMetadata().back());
    JsonDocument data(rapidjson::kArrayType);
    data.PushBack(1, data.GetAllocator()).PushBack(2, data.GetAllocator());
    producer.setData(data);

    // As a script hands it back: the receiving record owns a campaign of its own.
    PipelineData consumer;
    consumer.setMetadata(producer.getMetadata());
    // Ends the test on null, since the next lines use the pointer.
    ASSERT_NE(consumer.getCampaign(), nullptr);
    EXPECT_NE(consumer.getCampaign(), &first);
    EXPECT_EQ(consumer.getCampaign()->getCampaignName(), "Lab");
    ASSERT_NE(consumer.getSelectedSeries(), nullptr);
    EXPECT_EQ(consumer.getSelectedSeries()->getLabel(), "Run 2");
    EXPECT_EQ(json::toJson(producer.getData()), "[1,2]");

    // The metadata were already read once with the first campaign. A result kept from that call
    // would still contain "Run 1".
    const MetadataCampaign second = campaignWithSeries({{"Run 3", 3}});
    producer.setCampaign(&second);
    producer.setSelectedSeries(&second.getSeriesMetadata().front());
    const std::string written = json::toJson(producer.getMetadata());
    EXPECT_THAT(written, testing::HasSubstr("Run 3"));
    EXPECT_THAT(written, testing::Not(testing::HasSubstr("Run 1")));
}

} // namespace
} // namespace bv::pipeline
