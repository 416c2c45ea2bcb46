/*
 * Checks how a campaign merges the parameters and quantities of its series into maps by label, and
 * how dependency lists compare. Helpers build a one-parameter sweep, send a campaign through JSON
 * text and return the merged values as doubles. The campaign tests add series first, then rebuild
 * the overview or make the round trip, and inspect the maps that result.
 */
#include "BVCore/Json/Json.h"
#include "BVCore/Metadata/DatasetDependencyInfos.h"
#include "BVCore/Metadata/MetadataCampaign.h"

#include <gmock/gmock.h>

using namespace bv;
using testing::ElementsAre;

namespace {

constexpr uint64_t capacitanceUID = 7;

// The quantity also depends on UID 99, which no parameter here has, so the tests expect "C" as its
// sole dependency label.
MetadataSeries makeSweep(std::list<Variable> capacitances, const std::string& unit = "F")
{
    MetadataParameter parameter;
    parameter.parameterName = parameter.parameterLabel = "C";
    parameter.parameterUID = capacitanceUID;
    parameter.unit = unit;
    parameter.values = std::move(capacitances);

    MetadataQuantity quantity;
    quantity.quantityName = quantity.quantityLabel = "S11";
    quantity.quantityUID = 8;
    quantity.dependingParameterIds = {capacitanceUID, 99};

    MetadataSeries series("Sweep");
    series.addParameter(parameter);
    series.addQuantity(quantity);
    series.setMetadata(JsonDocument().add("Solver", "FDTD"));
    return series;
}

std::vector<double> getCapacitances(const MetadataCampaign& campaign)
{
    std::vector<double> values;
    for (const Variable& value : campaign.getMetadataParameterByLabel().at("C")->values)
        values.push_back(value.toDouble());
    return values;
}

// The document dies on return, so the campaign read from it must not keep references into it.
MetadataCampaign throughJson(const MetadataCampaign& campaign)
{
    JsonDocument document;
    document.fromJson(campaign.toJson());
    MetadataCampaign read;
    read.setFromJsonObject(document.getConstObject());
    return read;
}

DatasetDependencyInfos makeInfos(std::initializer_list<std::pair<const char*, const char*>> labelsAndValues)
{
    DatasetDependencyInfos infos;
    for (const auto& [label, value] : labelsAndValues) {
        DatasetDependencyInfo info;
        info.setLabel(label);
        info.setValue(value);
        infos.addDependency(info);
    }
    return infos;
}

} // namespace

TEST(MetadataCampaign, TheOverviewKeepsEachDistinctValueHoweverSmall)
{
    MetadataCampaign campaign;
    campaign.updateMetadataOverviewFromLastAddedSeries();
    // The last value differs from 1.5e-12 by a few units in the last place. Updates series by
    // series keep it as a fourth value; the full rebuild below merges it and leaves exactly
    // 1.5e-12.
    for (const auto& values : {std::list<Variable>{1.5e-12, 1e-12}, {5e-12, 1.5e-12 * (1 + 1e-15)}}) {
        campaign.addSeriesMetadata(makeSweep(values));
        campaign.updateMetadataOverviewFromLastAddedSeries();
    }
    EXPECT_EQ(getCapacitances(campaign).size(), 4u);

    // The second pass shows that a rebuild starts afresh instead of piling up values.
    for (int repeat = 0; repeat < 2; ++repeat) {
        campaign.updateMetadataOverview();
        EXPECT_THAT(getCapacitances(campaign), ElementsAre(1e-12, 1.5e-12, 5e-12));
        EXPECT_THAT(campaign.getMetadataQuantitiesByLabel().at("S11")->dependingParameterLabels, ElementsAre("C"));
    }

    campaign.reset();
    // Integers and floats are mixed: they sort by numeric value, and the repeated 2 appears once.
    campaign.addSeriesMetadata(makeSweep({2, 2e-9f, 1, 1e-9f, 2}));
    campaign.updateMetadataOverview();
    EXPECT_THAT(getCapacitances(campaign), ElementsAre(1e-9f, 2e-9f, 1, 2));
}

TEST(MetadataCampaign, ValuesAndDependenciesSurviveJsonTwiceAndCopying)
{
    MetadataCampaign campaign;
    campaign.addSeriesMetadata(makeSweep({1e-12, 5e-12}));
    campaign.addSeriesMetadata(makeSweep({2e-12}));

    auto read = std::make_unique<MetadataCampaign>(throughJson(throughJson(campaign)));
    const MetadataCampaign copy = *read;
    // With its source gone, the copy's maps by label must not point into the source's series.
    read.reset();

    EXPECT_EQ(copy.toJson(), campaign.toJson());
    EXPECT_THAT(getCapacitances(copy), ElementsAre(1e-12, 5e-12));
    EXPECT_THAT(copy.getMetadataQuantitiesByLabel().at("S11")->dependingParameterLabels, ElementsAre("C"));
    EXPECT_EQ(copy.getSeriesMetadata().back().getMetadata().toJson(), R"({"Solver":"FDTD"})");

    // Adding a series with another unit for "C" does not throw; the conflict surfaces in the round
    // trip.
    campaign.addSeriesMetadata(makeSweep({1.0}, "pF"));
    EXPECT_THAT([&] { throughJson(campaign); }, testing::ThrowsMessage<std::runtime_error>(testing::StartsWith(
                                                    "Incosistent parameter with the same label detected: C. ")));
}

TEST(DatasetDependencyInfos, ListsCompareAsSetsInBothDirections)
{
    const auto both = makeInfos({{"Series", "s1"}, {"f", "1"}});
    const auto twice = makeInfos({{"Series", "s1"}, {"Series", "s1"}});
    const auto series = makeInfos({{"Series", "s1"}});
    EXPECT_TRUE(both == makeInfos({{"f", "1"}, {"Series", "s1"}}));
    // Both lists have two entries and all of twice is found in both, yet f is missing from twice.
    // Equal sizes and a search in one direction would not tell them apart.
    EXPECT_FALSE(twice == both);
    EXPECT_FALSE(both == twice);

    EXPECT_TRUE(both.findMatchingDependencies(twice) == series);
    // With true, a label counts when the other list gives it another value, as s2 does here; a
    // label the other list lacks, like f against series, counts with false.
    EXPECT_TRUE(both.findNonMatchingDependencies(makeInfos({{"Series", "s2"}, {"f", "1"}}), true) == series);
    EXPECT_TRUE(both.findNonMatchingDependencies(series, false) == makeInfos({{"f", "1"}}));
    EXPECT_FALSE(both.findNonMatchingDependencies(series, true).hasDependencies());
    EXPECT_TRUE(DatasetDependencyInfos(JsonDocument::of(twice).getConstObject()) == twice);
}
