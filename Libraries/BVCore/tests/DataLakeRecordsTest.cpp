/*
 * Checks the data lake records by their JSON text and by what their lookups return. A record is
 * filled through setters, written to JSON and read into a second one, and the two are compared by
 * text, by operator or by query. The access configuration gets the closest look, since it finds
 * decoders by field name and by label, and the label view of a copy has to lead into that copy. A
 * small helper supplies decoders that have just a field name and a label, and the last test walks
 * the zone tags in order.
 */
#include "BVCore/DataLake/DataLakeAccessCfg.h"
#include "BVCore/DataLake/DataLakeQueryCfg.h"
#include "BVCore/DataLake/QueryDescription.h"
#include "BVCore/DataLake/ZoneTag.h"
#include "BVCore/Json/Json.h"
#include "BVCore/Processing/ValueProcessors.h"
#include "Support/Logging/LogCapture.h"

#include <gmock/gmock.h>

using namespace bv;

namespace {

DataPointDecoder makeDecoder(const std::string& field, const std::string& label)
{
    DataPointDecoder decoder;
    decoder.setFieldName(field);
    decoder.setLabel(label);
    return decoder;
}

} // namespace

TEST(DataLakeRecords, AQueryHasItsStatedJsonForm)
{
    // One tuple instance serves both the comparison and the target, so its text can be spliced
    // into both places of the expected JSON.
    const ValueComparisonDescription comparison("f", "Range", "(1,2]", "double", "GHz");
    const QueryDescription query(comparison, {comparison.getTupleInstance(), "17", "Frequency"});
    const std::string tuple = comparison.getTupleInstance().toJson();
    EXPECT_EQ(query.toJson(),
              R"({"comparison":{"Comparator":"Range","Name":"f","Value":"(1,2]","TupleTarget":"","Tuple":)" + tuple +
                  R"(},"targetDesc":{"mongoField":"17","TargetLabel":"Frequency","Tuple":)" + tuple + "}}");
    EXPECT_THAT(comparison.getTupleInstance().getTupleUnits(), testing::ElementsAre("GHz"));

    DataLakeQueryCfg written;
    written.setValueDescriptionParameters({comparison, {"L", "=", "2", "int32", "mm"}});
    written.setValueDescriptionSeriesMD({{"Site", "!=", "A", "string", ""}});
    written.setValueDescriptionQuantities(comparison);
    written.setMatrixDimensions({2, 2});
    written.setParameterOptions({"f", "L"});
    DataLakeQueryCfg read;
    // Guards the equality below: if the two already counted as equal here, the check after reading
    // would prove nothing.
    EXPECT_TRUE(read != written);
    read.setFromJsonObject(JsonDocument::of(written).getConstObject());
    EXPECT_TRUE(read == written);
}

TEST(DataLakeRecords, AnAccessConfigurationSurvivesJsonAndTheEndOfItsSource)
{
    const test::LogCapture log;
    ValueProcessing doubling;
    doubling.addBack(std::make_unique<ValueProcessorMultiply>(2.0));

    auto source = std::make_unique<DataLakeAccessCfg>();
    source->setCollectionName("project");
    source->addCollection(".results", R"({"Series":3})");
    source->addSeriesMetadata("3", JsonDocument().add("Site", "A"));
    source->addFieldDecoderParameter(makeDecoder("1", "f"));
    // Fields "1" and "2" share the label "f"; the lookup by label below must give "2", the one
    // added later.
    source->addFieldDecoderParameter(makeDecoder("2", "f"));
    source->addFieldDecoderQuantity(makeDecoder("5", "S11"));
    source->addFieldDecoderSeries(makeDecoder("3", "Run"));
    source->addParameterValueTransformer("1", doubling);
    // The first processing is empty and the second doubles, so back() turns 4.0 into 8.0 below.
    source->addQuantityValueTransformer("5", {ValueProcessing(), doubling});

    const std::string text = source->toJson();
    DataLakeAccessCfg read;
    // Present before the read, to show that reading replaces the decoders instead of adding to
    // them: "Former" must be gone afterwards.
    read.addFieldDecoderQuantity(makeDecoder("9", "Former"));
    read.setFromJsonObject(JsonDocument::of(*source).getConstObject());
    DataLakeAccessCfg copy;
    copy = *source;
    // Destroyed before the checks, so a label pointer still leading into the source would dangle
    // in the loop below.
    source.reset();

    for (const DataLakeAccessCfg* access : {&read, &copy}) {
        EXPECT_EQ(access->toJson(), text);
        // Compares addresses, not contents: the label entry must point at the decoder held in this
        // record's own map.
        EXPECT_EQ(access->getAllFieldDecoderParameterByLabel().at("f"), &access->getAllFieldDecoderParameter().at("2"));
        EXPECT_EQ(access->getFieldDecoderQuantityByLabel("S11").value().getFieldName(), "5");
        EXPECT_FALSE(access->getFieldDecoderQuantityByLabel("Former"));
        EXPECT_FALSE(access->getFieldDecoderParameterByLabel("S11"));
        EXPECT_EQ(access->getAllFieldDecoderSeriesByLabel().at("Run")->getFieldName(), "3");
        EXPECT_EQ(access->getSeriesMetadata("3").toJson(), R"({"Site":"A"})");
        EXPECT_EQ(access->getQuantityValueTransformer("5").back().execute(4.0).getDouble(), 8.0);
        // Only field "1" received a parameter transformer, so asking for "2" has to throw.
        EXPECT_THROW(access->getParameterValueTransformer("2"), std::out_of_range);
    }
    EXPECT_TRUE(log.isEmpty());
}

TEST(DataLakeRecords, OfDecodersWithOneLabelTheLaterEntryHoldsAsWhenAddedInTurn)
{
    const auto entry = [](const char* field, const char* label) {
        return R"({"Field":")" + std::string(field) + R"(","Decoder":)" + makeDecoder(field, label).toJson() + "}";
    };
    // Entries out of the order of their field names, as another writer may store them, and a field given twice.
    const std::string text = R"({"CollectionNameBase":"p","FieldDecodersParam":[)" + entry("7", "f") + "," +
                             entry("12", "f") + "," + entry("3", "g") + "," + entry("7", "h") + "]}";
    JsonDocument document;
    ASSERT_TRUE(document.fromJson(text));
    DataLakeAccessCfg read;
    read.setFromJsonObject(document.getConstObject());
    DataLakeAccessCfg added;
    // The second entry for field "7", labelled "h", is left out here because the read is expected
    // to keep the first entry of a field.
    for (const auto& [field, label] : {std::pair{"7", "f"}, {"12", "f"}, {"3", "g"}})
        added.addFieldDecoderParameter(makeDecoder(field, label));

    for (const DataLakeAccessCfg* access : {&read, &added}) {
        // As strings the fields sort as "12", "3", "7", so labels gathered in that order would end
        // with "7" for "f". Expecting "12" shows that the order of the entries decides.
        EXPECT_EQ(access->getFieldDecoderParameterByLabel("f").value().getFieldName(), "12");
        EXPECT_EQ(access->getFieldDecoderParameterByLabel("g").value().getFieldName(), "3");
        EXPECT_EQ(access->getFieldDecoderParameter("7").value().getLabel(), "f");
        EXPECT_FALSE(access->getFieldDecoderParameterByLabel("h"));
    }
}

TEST(DataLakeRecords, ZonesFollowEachOther)
{
    std::list<std::string> texts;
    // Ends when nextInLine returns an empty optional, which happens after COMPLIANT.
    for (std::optional zone = ZoneTagConverter::toZoneTag("RAW"); zone; zone = ZoneTagConverter::nextInLine(*zone))
        texts.push_back(ZoneTagConverter::toString(*zone));
    EXPECT_THAT(texts, testing::ElementsAre("RAW", "REFINED", "COMPLIANT"));
    EXPECT_EQ(texts, ZoneTagConverter::getAllZoneTagStrings());
    // The conversion is case sensitive and throws for an unknown name.
    EXPECT_THROW(ZoneTagConverter::toZoneTag("raw"), std::invalid_argument);
}
