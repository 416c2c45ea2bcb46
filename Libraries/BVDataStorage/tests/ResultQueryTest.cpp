/*
 * Checks the way from a user's comparison to the records of a query. AdvancedQueryBuilder turns a
 * comparison into a filter, the fixture runs that filter over documents it has stored, and
 * DataLakeHelper labels, converts and returns the matches as JSON. Refused comparisons are tested
 * without a server, since they fail while the filter is being built.
 */
#include "StorageTest.h"

#include "BVCore/Json/Json.h"
#include "BVCore/Processing/ValueProcessors.h"
#include "BVCore/Variable/TupleDescriptionComplex.h"
#include "BVCore/Variable/TupleDescriptionSingle.h"
#include "BVDataStorage/DataLake/DataLakeHelper.h"
#include "BVDataStorage/Queries/AdvancedQueryBuilder.h"

#include <cmath>

using namespace bv;
using namespace testing;
using bson::document;

namespace {

const TupleInstance single = TupleDescriptionSingle::createInstance("", "double");
// Two doubles, magnitude then phase, with the phase in degrees. The stored arrays follow the same
// order.
const TupleInstance polar =
    TupleDescriptionComplex().createInstance(ComplexNumberFormat::Polar, {"", "deg"}, {"double", "double"});

// Compares one part of the polar "Values", or the whole number when the target is "Complex".
ValueComparisonDescription onTuple(const std::string& target, const std::string& comparator, const std::string& value)
{
    ValueComparisonDescription comparison("Values", comparator, value, polar);
    comparison.setTupleTarget(target);
    return comparison;
}

// A chain with a single step, which shows in a result as a plain factor.
ValueProcessing times(double factor)
{
    ValueProcessing chain;
    chain.addBack(std::make_unique<ValueProcessorMultiply>(factor));
    return chain;
}

DataPointDecoder makeDecoder(const std::string& field, const std::string& label, const TupleInstance& tuple = single)
{
    DataPointDecoder decoder;
    decoder.setFieldName(field);
    decoder.setLabel(label);
    decoder.setTupleInstance(tuple);
    return decoder;
}

/// Quantity 1 is a polar "S11", quantity 2 a 1 by 2 matrix "Z", over the parameter "f" in field "10".
class ResultQuery : public StorageTest {
protected:
    // Field names match what store() writes: "1" and "2" are values of "Quantity", "7" is the
    // value of "Series", and "10" is a member of the document. The matrix values are doubled on
    // reading, while "S11" passes without a processor.
    ResultQuery()
    {
        DataPointDecoder matrix = makeDecoder("2", "Z");
        matrix.setDimension({1, 2});
        m_access.setCollectionName(m_project);
        m_access.addFieldDecoderParameter(makeDecoder("10", "f"));
        m_access.addFieldDecoderSeries(makeDecoder("7", "Run"));
        m_access.addFieldDecoderQuantity(makeDecoder("1", "S11", polar));
        m_access.addFieldDecoderQuantity(matrix);
        m_access.addQuantityValueTransformer("1", {});
        m_access.addQuantityValueTransformer("2", {times(2)});
    }

    // Completes the given members with the quantity's number and series 7, by which the decoders
    // above are found.
    void store(const std::string& ending, int64_t quantity, bson::View members)
    {
        getCollection(ending).insertOne(
            bson::Builder(members).append("Quantity", quantity).append("Series", 7).getView());
    }

    // The sweep test calls this once per case, so a later filter for ".results" has to take the
    // place of the earlier one.
    JsonDocument run(const std::string& filter)
    {
        m_access.addCollection(".results", filter);
        return DataLakeHelper::executeQuery(m_access, {.hint = DataLakeHelper::getDefaultIndexHint()}, m_notes);
    }

    DataLakeAccessCfg m_access;
    // Starts with text so that a query which forgets to clear the notes is noticed.
    std::string m_notes = "stale";
};

} // namespace

TEST_F(ResultQuery, EveryComparatorSelectsItsPartOfASweep)
{
    // Gives magnitudes 0.5, 1, 1.5 and 2 at phases 30, 60, 90 and 120 for f from 1 to 4.
    for (int f = 1; f <= 4; ++f)
        store(".results", 1, document("10", f, "Values", bson::array(0.5 * f, 30.0 * f)));

    const auto onFrequency = [](const char* comparator, const char* value) {
        return ValueComparisonDescription("10", comparator, value, single);
    };
    // The expected numbers are values of f. A round bracket leaves its bound out and a square one
    // keeps it, so "(1, 3]" finds 2 and 3. The tuple cases follow from the sweep: a phase above 60
    // is met by 90 and 120, thus f 3 and 4, and the complex value "1,60" is the point at f 2.
    const std::pair<ValueComparisonDescription, std::vector<int>> cases[] = {
        {onFrequency("<", "2"), {1}},
        {onFrequency("<=", "2"), {1, 2}},
        {onFrequency("=", "2"), {2}},
        {onFrequency(">", "2"), {3, 4}},
        {onFrequency(">=", "2"), {2, 3, 4}},
        {onFrequency("!=", "2"), {1, 3, 4}},
        {onFrequency("Any of", "4"), {4}},
        {onFrequency("Not any of", "1,3,9"), {2, 4}},
        {onFrequency("Range", "(1, 3]"), {2, 3}},
        {onFrequency("Range", "[1,3)"), {1, 2}},
        {onFrequency("Range", "[1, 3]"), {1, 2, 3}},
        {onFrequency("Range", "[2,2]"), {2}},
        {onTuple("Phase", ">", "60"), {3, 4}},
        {onTuple("Magnitude", "<", "1"), {1}},
        {onTuple("Complex", "=", "1,60"), {2}},
    };
    for (const auto& [comparison, expected] : cases) {
        const JsonDocument result = run(bson::toJson(AdvancedQueryBuilder::createComparison(comparison)));
        std::vector<int> found;
        for (const ConstJsonObject& record : json::getObjectList(result, "Data"))
            found.push_back(json::getInt(record, "f"));
        // The order of the records is left open. The comparison is printed to tell which case
        // failed.
        EXPECT_THAT(found, UnorderedElementsAreArray(expected)) << comparison.toJson();
    }
}

TEST_F(ResultQuery, RecordsAreLabelledAndConverted)
{
    m_access.addParameterValueTransformer("10", times(1000));
    // Puts a second collection into the same query, with a filter that matches everything.
    m_access.addCollection(".transformed", "{}");
    // Written with "Values_1" first, yet expected in index order. The factor 2 turns 4.0 and 1.5
    // into 8.0 and 3.0, and the factor 1000 turns the parameter 0.5 into 500.0.
    store(".results", 2, document("Values_1", 1.5, "Values_0", 4.0, "10", 0.5));
    store(".transformed", 1, document("Values", bson::array(2.0, 90.0)));
    store(".transformed", 2, document("Values_0", INFINITY, "Values_1", NAN));

    const JsonDocument result = run("{}");
    const auto records = json::getObjectVector(result, "Data");
    ASSERT_EQ(records.size(), 3u);
    EXPECT_EQ(json::toJson(records[0]), R"({"f":500.0,"Quantity":"Z","Values_0":8.0,"Values_1":3.0,"Series":"Run"})");
    // Magnitude 2 at 90 degrees is 0 + 2i. The cosine of a rounded right angle is not exactly
    // zero, hence the tolerance.
    EXPECT_NEAR(records[1]["Values"]["real"].GetDouble(), 0, 1e-15);
    EXPECT_NEAR(records[1]["Values"]["imag"].GetDouble(), 2, 1e-15);
    // Infinity and NaN are no ordinary JSON numbers, but must survive both the doubling and the
    // way into the result.
    EXPECT_TRUE(std::isinf(records[2]["Values_0"].GetDouble()) && std::isnan(records[2]["Values_1"].GetDouble()));
    EXPECT_EQ(m_notes, "");
}

TEST_F(ResultQuery, AnOddValueIsNotedButAFailureThrows)
{
    // The first element is an int32 where the decoder expects a double. That is worth a note, but
    // the query still completes.
    store(".results", 2, document("Values_0", 1, "Values_1", 1.0));
    run("{}");
    EXPECT_EQ(m_notes, "Data model inconsistency: Value for field 'Z' has type 'int32' which is inconsistent with "
                       "expected type 'double");

    // An operator the server refuses must surface as an exception, not as an empty result.
    EXPECT_THROW(run(R"({"10":{"$noSuchOperator":1}})"), mongo::Exception);
    // No decoder was added for quantity 3, so its record cannot be labelled and the whole query
    // fails.
    store(".results", 3, document("Values", 1.0));
    EXPECT_THROW(run("{}"), std::runtime_error);
}

TEST(AdvancedQueryBuilder, RefusesConditionsThatMakeNoSense)
{
    // Each text is a part of the expected message, not necessarily all of it. The cases cover
    // malformed intervals and lists, decimal commas, values that are not finite, empty ranges such
    // as "(2,2]", unknown comparators, unusable types or field names, and tuple parts that do not
    // fit the comparator.
    const std::pair<ValueComparisonDescription, const char*> cases[] = {
        {{"T", "Range", "2,3.5", single}, "Query for interval incorrect."},
        {{"T", "Range", "", single}, "Query for interval incorrect."},
        {{"T", "Range", "(1,2,3]", single}, "Failed to create comparison."},
        {{"T", "Any of", "1,,2", single}, "Value in value list is empty."},
        {{"T", "<", "2,5", single},
         "\"2,5\" of a \"<\" condition is one number, and a decimal comma is not read; write 2.5"},
        {{"T", "=", "9,0", single}, "decimal comma is not read; write 9.0"},
        {{"T", "<", "inf", single}, "The value \"inf\" is no finite number"},
        {{"T", ">=", "nan", single}, "The value \"nan\" is no finite number"},
        {{"T", "Not any of", "1,-inf", single}, "The value \"-inf\" is no finite number"},
        {{"T", "Range", "[1,inf]", single}, "The value \"inf\" is no finite number"},
        {{"T", "Range", "[3, 1]", single},
         "The interval \"[3,1]\" holds no value: its lower bound 3 must lie below its upper bound 1."},
        {{"T", "Range", "(2,2]", single}, "The interval \"(2,2]\" holds no value"},
        // Typed before "Range" is chosen: neither a list nor a number, whichever comparator is still set.
        {{"T", "<", "[1, 3]", single},
         "The value \"[1, 3]\" is an interval, which only a \"Range\" condition reads; choose \"Range\" for it"},
        {{"T", "Any of", " (1,3] ", single}, "is an interval, which only a \"Range\" condition reads"},
        {{"T", "~", "1", single}, "Unknown comparator"},
        {{"T", "=", "1", TupleInstance()}, "Failed to transform string to value list."},
        {{"T", "=", "1", "no such type", ""}, "cannot be queried"},
        {{"$where", "=", "1", single}, "cannot be queried"},
        {onTuple("Phase", "Range", "(1,2)"), "does not support tuple values"},
        {onTuple("Complex", "<", "1,2"), "separated by a \",\"."},
        {onTuple("Complex", "=", "1"), "Failed to transform string to value list."},
    };
    for (const auto& refused : cases) {
        EXPECT_THAT([&] { AdvancedQueryBuilder::createComparison(refused.first); },
                    ThrowsMessage<std::exception>(HasSubstr(refused.second)));
    }

    ValueComparisonDescription entry = onTuple("Phase", "<", "3");
    entry.setDimensionIndex(2);
    // Index 2 selects the matrix element "Values_2", and ".1" the second entry of its array, the
    // phase.
    EXPECT_EQ(bson::toJson(AdvancedQueryBuilder::createComparison(entry)), R"({"Values_2.1":{"$lt":3.0}})");
}
