/*
 * Checks how columns of text cells are given a type and which warnings come with it, then how
 * ranges are coloured and how series are named. The cell tests go through typeOf, which puts a
 * column under a header in a TextTable and passes it to DataCategorizationHandler::analyseCells.
 * That call returns the proposed type and fills a map from a warning's text to its details, so the
 * tests look warnings up by their exact wording. The tests of ranges and series names work on
 * plain strings and need no table.
 */
#include "DatasetImportService/Batch/BatchedCategorisationHandler.h"
#include "DatasetImportService/Classification/DataCategorizationHandler.h"
#include "DatasetImportService/Display/RangeSelectionVisualisationHandler.h"

#include "BVModelEntities/Interfaces/IVisualisationTable.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace bv::datasetImport;
using HeaderMode = bv::TableCfg::TableHeaderMode;

namespace {

/// Cells as the client's table has them, every one a text.
class TextTable : public bv::IVisualisationTable {
public:
    // Needs at least one row, since the first one sets the number of columns; no later row may be
    // longer than it.
    TextTable(std::vector<std::vector<std::string>> rows, char decimal) : m_decimal(decimal)
    {
        m_matrix =
            bv::GenericDataStructMatrix(static_cast<uint32_t>(rows.size()), static_cast<uint32_t>(rows[0].size()));
        for (uint32_t row = 0; row < rows.size(); ++row)
            for (uint32_t column = 0; column < rows[row].size(); ++column)
                m_matrix.setValue({row, column}, bv::Variable(rows[row][column]));
    }
    bv::GenericDataStructMatrix getTable() override { return m_matrix; }
    void setTable(const bv::GenericDataStructMatrix& table) override { m_matrix = table; }
    bv::TableCfg getTableConfig(bool) override { return {}; }
    char getDecimalDelimiter() override { return m_decimal; }
    bv::TableCfg::TableHeaderMode getHeaderMode() override { return HeaderMode::FirstRow; }
    void setActiveFilters(const std::list<bv::ValueComparisonDescription>&) override {}
    std::list<bv::ValueComparisonDescription> getActiveFilters() const override { return {}; }

private:
    bv::GenericDataStructMatrix m_matrix;
    char m_decimal;
};

// Returns the type proposed for one column of cells. The header takes table row 0, so the first
// cell stands in row 1, which is also the number that warnings give it. Warnings are handed out
// only if the caller passes a map.
std::string typeOf(std::vector<std::string> column, char decimal = '.',
                   DataCategorizationHandler::Warnings* warnings = nullptr)
{
    std::vector<std::vector<std::string>> rows{{"header"}};
    for (std::string& cell : column)
        rows.push_back({std::move(cell)});
    TextTable table(rows, decimal);
    DataCategorizationHandler::Warnings ignored;
    // The last row belongs to the range: three cells make four rows, and the range runs from row 1
    // to row 3.
    const auto last = static_cast<int>(rows.size()) - 1;
    return DataCategorizationHandler::analyseCells(table, {bv::TableRange(1, 0, last, 0)},
                                                   warnings ? *warnings : ignored, HeaderMode::FirstRow);
}

} // namespace

TEST(CellAnalysis, TheWidestTypeOfTheCellsIsProposed)
{
    // 3000000000 is above the int32 maximum of 2147483647, so one such cell widens the whole
    // column to int64. Cells that are all empty give no number to go by and are expected as texts.
    const std::pair<std::vector<std::string>, const char*> cases[] = {
        {{"1", "2", "3"}, "int32"},     {{"1", "2.5"}, "float"},
        {{"1", "3000000000"}, "int64"}, {{"1", "x"}, "string"},
        {{"", ""}, "string"},           {{"2024-01-31 12:00:00.000", "2024-01-31T13:45:00.250Z"}, "datetime"},
        {{"0,5", "0,25"}, "float"},
    };
    // The last cell picks the decimal point: "0,25" holds a comma and is read with one, while the
    // other columns are read with a point.
    for (const auto& [cells, type] : cases)
        EXPECT_EQ(typeOf(cells, cells.back().find(',') != std::string::npos ? ',' : '.'), type) << cells.front();
}

// The cells that can be read decide the type, and those that look like a number but cannot be read
// whole are left to the warnings. At least one readable number is needed: "5V" beside "1" leaves
// int32, but "5V" and "6V" alone make a range of texts.
TEST(CellAnalysis, ANumberTypedInAHurryLeavesTheRangeNumericAndIsNamed)
{
    // Once one such cell made the whole range a range of texts, and "2,5" beside decimal points counted as 25.
    const std::tuple<std::vector<std::string>, char, const char*> cases[] = {
        {{"1.25", "2,5", "3,75", "4.5"}, '.', "float"},
        {{"1,25", "2.5", "3,75", "4,5"}, ',', "float"},
        {{"1.25", "+3.75"}, '.', "float"},
        {{"1", "+5"}, '.', "int32"},
        {{"1", "2,500"}, '.', "int32"},
        {{"1", "1e400", "1e-400", "1.5.2", "0x10", "1e", "5V", "\xEF\xBC\x91\xEF\xBC\x95", "\xD9\xA1"}, '.', "int32"},
        // Texts that are no attempt at a number keep the range one of texts, as do cells that are all unreadable.
        {{"1", "n/a"}, '.', "string"},
        {{"A7", "A8"}, '.', "string"},
        {{"5V", "6V"}, '.', "string"},
    };
    for (const auto& [cells, decimal, type] : cases)
        EXPECT_EQ(typeOf(cells, decimal), type) << cells.back();

    DataCategorizationHandler::Warnings warnings;
    EXPECT_EQ(typeOf({"1.25", "2,5", "3.75 V"}, '.', &warnings), "float");
    // Both unread cells share one entry of the map, with one line for each cell in its details.
    EXPECT_EQ(warnings.size(), 1u);
    EXPECT_EQ(warnings.begin()->second, "row 2 column 1: \"2,5\"\nrow 3 column 1: \"3.75 V\"\n");
    EXPECT_TRUE(warnings.begin()->first.starts_with("Number not read whole detected.")) << warnings.begin()->first;
}

// If no cell can be read as it stands but the other decimal point reads them all, the column keeps
// a numeric type and a note names the setting to change. The columns expected as float hold
// fractions that are exact in binary, such as 2.25; 0.1 and 0.2 are not, and are expected as
// double.
TEST(CellAnalysis, AColumnOfNumbersUnderTheOtherDecimalPointStaysNumericAndNamesTheSetting)
{
    // Such a column was proposed as texts and stored so, with each of its cells listed as not read whole.
    const std::tuple<std::vector<std::string>, char, const char*> cases[] = {
        {{"1,5", "2,25", "3,75"}, '.', "float"},
        {{"1.5", "-2.25", "", "3.75"}, ',', "float"},
        {{"0,1", "0,2"}, '.', "double"},
        // "1,500" is 1500 with a decimal point, and 1.5 with a decimal comma.
        {{"1,5", "1,500"}, '.', "float"},
    };
    for (const auto& [cells, decimal, type] : cases) {
        DataCategorizationHandler::Warnings warnings;
        EXPECT_EQ(typeOf(cells, decimal, &warnings), type) << cells.front();
        const char other = decimal == '.' ? ',' : '.';
        const std::string note = std::string("Numbers with \"") + other + "\" as decimal point detected. Every cell " +
                                 "of these columns is a number with \"" + other + "\" as decimal point, which the " +
                                 "table's \"Decimal point character\" \"" + decimal + "\" does not read: set it to \"" +
                                 other + "\", or the import refuses these cells.";
        // Stops the test if the note is missing, since at() below would throw without naming the
        // column at fault.
        ASSERT_TRUE(warnings.contains(note)) << cells.front();
        // The note lists the column once and not its cells, and an empty cell among them does not
        // prevent it.
        EXPECT_EQ(warnings.at(note), "column 1\n");
    }

    // A cell that is no number with either decimal point leaves the range as it was.
    for (const std::vector<std::string>& cells : {std::vector<std::string>{"2,5", "5V"}, {"2,5", "n/a"}}) {
        DataCategorizationHandler::Warnings warnings;
        EXPECT_EQ(typeOf(cells, '.', &warnings), "string") << cells.back();
        // The plural matters: the note on the decimal point starts with "Numbers", the warning
        // about single unread cells with "Number not".
        EXPECT_FALSE(std::ranges::any_of(warnings, [](const auto& entry) { return entry.first.starts_with("Numbers"); }))
            << cells.back();
    }
}

TEST(CellAnalysis, WarningsNameTheCellsAsTheUserCountsThem)
{
    DataCategorizationHandler::Warnings warnings;
    // One column raises three different warnings: "1,000" for its comma, the empty cell, and
    // "n/a", which also turns the range into texts.
    EXPECT_EQ(typeOf({"1,000", "", "n/a"}, '.', &warnings), "string");
    EXPECT_EQ(warnings.at("Empty field detected. If a numerical value is selected, empty fields are imported as "
                          "missing values, not as 0"),
              "row 2 column 1\n");
    EXPECT_EQ(warnings.at("String detected. A cast to numeric values must be selected manually, but a cast may fail."),
              "row 3 column 1\n");
    EXPECT_EQ(warnings.at("Thousands delimiter was found"),
              "Make sure that the decimal character is not: \",\". String to numeric value cast may lead to unwanted "
              "results.\n");
}

TEST(RangeDisplay, TheDepthOfARangeGivesItsKind)
{
    // The last two names have the same depth and differ only in their fourth part, which has to
    // tell parameters from quantities.
    const std::pair<const char*, int> cases[] = {
        {"T/C/R", 0}, {"T/C/S/R", 1}, {"T/C/S/Parameterset/R", 2}, {"T/C/S/Quantityset/R", 3}};
    for (const auto& [name, kind] : cases)
        EXPECT_EQ(RangeSelectionVisualisationHandler::kindOf(name), kind) << name;
    // Ties the number 3 to the quantity category, so that a range is shown in the colour of its
    // category.
    EXPECT_EQ(RangeSelectionVisualisationHandler::colourOf(3),
              DataCategorizationHandler::colourOf(DataCategorizationHandler::Category::Quantity));
}

TEST(SeriesNames, ACopiedRangeKeepsWhatFollowsItsSeries)
{
    const std::string series = "Table Content Classification/C/B_1";
    const std::pair<const char*, std::string> cases[] = {
        {"Table Content Classification/C/S/Parameterset/f", series + "/Parameterset/f"},
        // The series' text also stands earlier in the name: in the folder, and as the campaign.
        {"Table Content Classification/C/a/Quantityset/U1", series + "/Quantityset/U1"},
        {"Table Content Classification/S/S/Parameterset/S", series + "/Parameterset/S"},
        {"Table Content Classification/C/S", series},
    };
    // The series has to be found by its place in the name and not by searching for its text. A
    // name that ends with its series becomes the new series name, with nothing added.
    for (const auto& [range, copy] : cases)
        EXPECT_EQ(BatchedCategorisationHandler::nameInSeries(range, series), copy) << range;
}

TEST(SeriesNames, EveryNameOfARunIsNew)
{
    // "C/S" is taken from the start, so the first name already needs a suffix. Names handed out
    // count as taken too, which leads from "C/S_1" to "C/S_2".
    SeriesNameGenerator names{{"C/S"}, "S"};
    EXPECT_EQ(names.nextName("C"), "C/S_1");
    EXPECT_EQ(names.nextName("C"), "C/S_2");
    names.nameBase = "B";
    // The new base is still free under "C", so it comes without a suffix first, and the numbering
    // starts again at 1.
    EXPECT_EQ(names.nextName("C"), "C/B");
    EXPECT_EQ(names.nextName("C"), "C/B_1");
}
