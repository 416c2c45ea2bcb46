/*
 * Checks the way from cell texts to typed field values and the messages for those that fail.
 * convertValue turns one text into a Variable or nothing, whyNotConverted words the reason, and
 * convertFieldValues does this for whole fields, moving them from IndexedValues into Fields.
 * Failures do not throw there: the call returns false and appends lines to runReport, a text
 * shared by all tests, which must be cleared before its content is compared.
 */
#include "DatasetImportService/Extraction/TableValueExtractor.h"

#include <gtest/gtest.h>

using bv::Variable;
using bv::datasetImport::TableValueExtractor;
using bv::datasetImport::runReport;

TEST(TableValueExtractor, ConvertsTextsToTheirIntendedTypes)
{
    // An expected nullopt is a refusal, while Variable() is a successful result that stands for a
    // missing value. In "1.234,5" with a decimal comma the point groups digits, which gives
    // 1234.5. "0,500" is refused although its group has three digits, as no grouped number starts
    // with a lone 0, and "1,000 000" because it mixes two group separators. "01:30" is 90 seconds,
    // stored as 90,000 milliseconds.
    const struct {
        const char* text;
        const char* type;
        char decimal;
        std::optional<Variable> expected;
    } cases[] = {
        {"1,5", "float", ',', Variable(1.5f)},
        {"1.234,5", "double", ',', Variable(1234.5)},
        {"-3,5\r", "double", ',', Variable(-3.5)},
        {"", "double", '.', Variable()},
        {" \t", "int32", '.', Variable()},
        {"12", "int32", '.', Variable(int32_t{12})},
        {"3000000000", "int32", '.', std::nullopt},
        {"3000000000", "int64", '.', Variable(int64_t{3000000000})},
        {"inf", "double", '.', Variable()},
        {"abc", "double", '.', std::nullopt},
        {"abc", "string", '.', Variable("abc")},
        {"01:30", "datetime", '.', Variable(int64_t{90'000})},
        // The other separator groups the digits before the decimal point in threes, or the text is no number: "2,5"
        // beside decimal points is neither 25 nor 2.5.
        {"2,5", "double", '.', std::nullopt},
        {"3,75", "double", '.', std::nullopt},
        {"1,000.5", "double", '.', Variable(1000.5)},
        {"2,500", "double", '.', Variable(2500.0)},
        {"12,345,678", "int32", '.', Variable(int32_t{12'345'678})},
        {"1.5", "double", ',', std::nullopt},
        {"0,500", "double", '.', std::nullopt},
        {"1,00", "double", '.', std::nullopt},
        {"1,0000", "double", '.', std::nullopt},
        {"1,000 000", "double", '.', std::nullopt},
        {"1.5,0", "double", '.', std::nullopt},
        {"1 000", "int32", '.', Variable(int32_t{1000})},
        {"1 5", "int32", '.', std::nullopt},
        {"1\t5", "int32", '.', std::nullopt},
        // A plus sign is a plain number; what else is typed in a hurry is none.
        {"+5", "double", '.', Variable(5.0)},
        {" +3.75 ", "double", '.', Variable(3.75)},
        {"+,5", "double", ',', Variable(0.5)},
        {"+-5", "double", '.', std::nullopt},
        {"-0", "double", '.', Variable(-0.0)},
        {"1e400", "double", '.', std::nullopt},
        {"1e-400", "double", '.', std::nullopt},
        {"1.5.2", "double", '.', std::nullopt},
        {"0x10", "double", '.', std::nullopt},
        {"1e", "double", '.', std::nullopt},
        {"\xEF\xBC\x91\xEF\xBC\x95", "double", '.', std::nullopt},
        {"5V", "double", '.', std::nullopt},
        {"3.75 V", "double", '.', std::nullopt},
        // Every spelling of NaN and infinity that the reader takes is a value not measured.
        {" nan", "double", '.', Variable()},
        {"Infinity", "double", '.', Variable()},
        {"-infinity", "int32", '.', Variable()},
    };
    for (const auto& [text, type, decimal, expected] : cases) {
        const std::optional<Variable> converted = TableValueExtractor::convertValue(Variable(text), type, decimal);
        // Stops the test on a mismatch, because converted is dereferenced below.
        ASSERT_EQ(converted.has_value(), expected.has_value()) << text << " " << type;
        if (!expected) {
            // A NaN equals nothing, not even itself, so a missing value is asked for by its
            // property and not compared.
            continue;
        } else if (expected->isNotANumber()) {
            EXPECT_TRUE(converted->isNotANumber()) << text;
        } else {
            EXPECT_EQ(*converted, *expected) << text << " " << type;
        }
    }
}

TEST(TableValueExtractor, ReportsEveryValueThatFailsAndAClashOfNames)
{
    // The report gathers the messages of every earlier call in the process, and the exact
    // comparison below would fail on them.
    runReport().clear();
    // "U" is already present as if imported before, so that the "U" among the new values clashes
    // with it.
    TableValueExtractor::Fields fields{{"U", {Variable(1.0)}}};
    TableValueExtractor::IndexedValues values{{"U", {{1, Variable("2")}}},
                                              {"I", {{1, Variable("x")}, {2, Variable("3")}}}};
    // The type is matched without regard to case: "Int32" converts, and the report names it int32.
    const TableValueExtractor::Types types{{"U", "double"}, {"I", "Int32"}};
    EXPECT_FALSE(TableValueExtractor::convertFieldValues(fields, values, types, '.'));
    // The failed "x" leaves no gap: the list holds the 3 alone, so a position in it no longer
    // tells the row.
    EXPECT_EQ(fields.at("I"), std::list<Variable>{Variable(int32_t{3})});
    EXPECT_EQ(fields.at("U"), std::list<Variable>{Variable(1.0)});
    // The messages follow the order of the field names, "I" before "U", and not the order in which
    // the values were listed.
    EXPECT_EQ(runReport(), "Failed to convert value: I = x intended type: int32: \"x\" is no number\n"
                           "Two fields are named \"U\"; the second one is not imported.\n");
    // The values are used up even when the call returns false; whoever needs them again must keep
    // a copy.
    EXPECT_TRUE(values.empty());
}

TEST(TableValueExtractor, AParameterWithoutAValueInARowIsRefusedByItsCellWhereAQuantityKeepsTheGap)
{
    using HeaderMode = bv::TableCfg::TableHeaderMode;
    using Gaps = TableValueExtractor::Gaps;
    const TableValueExtractor::Types types{{"f [Hz]", "double"}};
    // An origin is the header mode and the field's position counted from 0, so position 0 is
    // reported as column 1.
    const TableValueExtractor::Origins origins{{"f [Hz]", {HeaderMode::FirstRow, 0}}};
    for (const char* missing : {"", "nan", " NaN", "inf"}) {
        // Kept constant and copied for both runs below, as a conversion empties the values it is
        // given.
        const TableValueExtractor::IndexedValues read{
            {"f [Hz]", {{1, Variable("1")}, {2, Variable("2")}, {3, Variable(missing)}, {4, Variable("4")}}}};

        runReport().clear();
        TableValueExtractor::Fields measured;
        TableValueExtractor::IndexedValues values = read;
        EXPECT_TRUE(TableValueExtractor::convertFieldValues(measured, values, types, '.', &origins, Gaps::Allowed));
        // A gap keeps its place among the four values, so that the third measurement still belongs
        // to the third row.
        EXPECT_EQ(measured.at("f [Hz]").size(), 4u) << missing;
        EXPECT_TRUE(std::next(measured.at("f [Hz]").begin(), 2)->isNotANumber()) << missing;

        TableValueExtractor::Fields axis;
        values = read;
        EXPECT_FALSE(TableValueExtractor::convertFieldValues(axis, values, types, '.', &origins, Gaps::Refused));
        // The report was cleared before the first run, so this exact text also shows that the run
        // with gaps allowed wrote nothing.
        EXPECT_EQ(runReport(), "Failed to convert value: f [Hz] = " + std::string(missing) +
                                   " intended type: double (row 3, column 1): \"" + missing +
                                   "\" is no value, and a parameter needs one in every row, which is the point's "
                                   "place on its axis\n")
            << missing;
    }
}

TEST(TableValueExtractor, AValueThatFailsIsNamedByItsCellAndTheReason)
{
    using HeaderMode = bv::TableCfg::TableHeaderMode;
    runReport().clear();
    TableValueExtractor::Fields fields;
    // "U [V]" is the second column of a table with its header in the first row, "I" the third row of one with its
    // header in the first column; the user counts the data from 1.
    TableValueExtractor::IndexedValues values{{"U [V]", {{1, Variable("1.25")}, {2, Variable("2,5")}}},
                                              {"I", {{1, Variable("4")}, {2, Variable("1e400")}}}};
    const TableValueExtractor::Types types{{"U [V]", "double"}, {"I", "double"}};
    // The header mode decides which number is the row. "U [V]" at position 1 under a first-row
    // header with value index 2 is row 2, column 2. "I" at position 2 beside a first-column header
    // with the same index is row 3, column 2.
    const TableValueExtractor::Origins origins{{"U [V]", {HeaderMode::FirstRow, 1}},
                                               {"I", {HeaderMode::FirstColumn, 2}}};
    EXPECT_FALSE(TableValueExtractor::convertFieldValues(fields, values, types, '.', &origins));
    EXPECT_EQ(runReport(),
              "Failed to convert value: I = 1e400 intended type: double (row 3, column 2): \"1e400\" lies "
              "outside the range of double\n"
              "Failed to convert value: U [V] = 2,5 intended type: double (row 2, column 2): \"2,5\" is no "
              "number with \".\" as decimal point, where a \",\" only separates groups of three digits "
              "(1,000.5); write the number with the table's decimal point, or change its \"Decimal point "
              "character\"\n");

    // The reason is asked for directly, without a field around it. 1e39 is beyond float, which
    // ends near 3.4e38, though a double could hold it. A value too small to be represented,
    // 1e-400, gets the same wording as one too large, and for whole numbers a fraction gets the
    // same as an overflow.
    const std::tuple<const char*, const char*, char, const char*> reasons[] = {
        {"1.5", "double", ',',
         "is no number with \",\" as decimal point, where a \".\" only separates groups of three "
         "digits (1.000,5); write the number with the table's decimal point, or change its "
         "\"Decimal point character\""},
        {"1.5.2", "double", '.', "holds the decimal point \".\" more than once"},
        {"1 5", "int32", '.', "is no number, since a blank only separates groups of three digits"},
        {"3000000000", "int32", '.', "is no whole number within the range of int32"},
        {"2.5", "int64", '.', "is no whole number within the range of int64"},
        {"1e39", "float", '.', "lies outside the range of float"},
        {"1e-400", "double", '.', "lies outside the range of double"},
        {"5V", "double", '.', "is no number"},
        {"3.75 V", "double", '.', "is no number"},
        {"yesterday", "datetime", '.', "is no date, time or duration of a known format"},
    };
    for (const auto& [text, type, decimal, reason] : reasons)
        EXPECT_EQ(TableValueExtractor::whyNotConverted(text, type, decimal), reason) << text;
}

TEST(TableValueExtractor, AFieldTakesTheTypeOfItsFirstMeasuredValue)
{
    // A column whose first cell was empty is still a column of numbers.
    EXPECT_EQ(TableValueExtractor::typeNameOf("Gain", {Variable(), Variable(1.5), Variable(2.5)}),
              Variable(1.5).getTypeName());
    // The expected name is taken from a Variable of the same type, so the test does not depend on
    // how that name is spelled.
    EXPECT_EQ(TableValueExtractor::typeNameOf("Count", {Variable(int64_t{3})}), Variable(int64_t{3}).getTypeName());
    // With no value at all, or with gaps alone, there is nothing to take a type from, and the call
    // throws instead of choosing one.
    for (const std::list<Variable>& none : {std::list<Variable>{}, std::list<Variable>{Variable(), Variable()}})
        EXPECT_THROW(TableValueExtractor::typeNameOf("Gain", none), std::runtime_error);
}
