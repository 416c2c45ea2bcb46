#include "DatasetImportService/Extraction/TableValueExtractor.h"

#include <gtest/gtest.h>

using bv::Variable;
using bv::datasetImport::TableValueExtractor;
using bv::datasetImport::runReport;

TEST(TableValueExtractor, ConvertsTextsToTheirIntendedTypes)
{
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
    };
    for (const auto& [text, type, decimal, expected] : cases) {
        const std::optional<Variable> converted = TableValueExtractor::convertValue(Variable(text), type, decimal);
        ASSERT_EQ(converted.has_value(), expected.has_value()) << text << " " << type;
        if (!expected) {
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
    runReport().clear();
    TableValueExtractor::Fields fields{{"U", {Variable(1.0)}}};
    TableValueExtractor::IndexedValues values{{"U", {{1, Variable("2")}}},
                                              {"I", {{1, Variable("x")}, {2, Variable("3")}}}};
    const TableValueExtractor::Types types{{"U", "double"}, {"I", "Int32"}};
    EXPECT_FALSE(TableValueExtractor::convertFieldValues(fields, values, types, '.'));
    EXPECT_EQ(fields.at("I"), std::list<Variable>{Variable(int32_t{3})});
    EXPECT_EQ(fields.at("U"), std::list<Variable>{Variable(1.0)});
    EXPECT_EQ(runReport(), "Failed to convert value: I = x intended type: int32\n"
                           "Two fields are named \"U\"; the second one is not imported.\n");
    EXPECT_TRUE(values.empty());
}

TEST(TableValueExtractor, AFieldTakesTheTypeOfItsFirstMeasuredValue)
{
    // A column whose first cell was empty is still a column of numbers.
    EXPECT_EQ(TableValueExtractor::typeNameOf("Gain", {Variable(), Variable(1.5), Variable(2.5)}),
              Variable(1.5).getTypeName());
    EXPECT_EQ(TableValueExtractor::typeNameOf("Count", {Variable(int64_t{3})}), Variable(int64_t{3}).getTypeName());
    for (const std::list<Variable>& none : {std::list<Variable>{}, std::list<Variable>{Variable(), Variable()}})
        EXPECT_THROW(TableValueExtractor::typeNameOf("Gain", none), std::runtime_error);
}
