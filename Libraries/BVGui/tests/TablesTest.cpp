/*
 * Checks table ranges, the conversion between index schemes and the storage of TableCfg. Ranges
 * are read from JSON by the factory, cloned and tested cell by cell. Three index schemes meet
 * here: selections count data cells from zero, user ranges count them from one, and matrix ranges
 * count from zero with a header row or column included. The TableCfg tests go from a matrix or
 * JSON to a table and back, and cover sizes and contents that do not fit together.
 */
#include "BVCore/DataStructures/GenericDataStructMatrix.h"
#include "BVGui/Tables/TableIndexSchemata.h"
#include "BVGui/Tables/TableRangeFactory.h"
#include "BVGui/Tables/TableRangeKinds.h"
#include "BVGui/tests/JsonForms.h"
#include "Support/Logging/LogCapture.h"

#include <gmock/gmock.h>

namespace bv {

namespace {

using namespace test;
using testing::ElementsAre;
using Mode = TableCfg::TableHeaderMode;

// Flattens the matrix row by row, so the expected lists read like the table.
std::vector<std::string> getTexts(const GenericDataStructMatrix& matrix)
{
    std::vector<std::string> texts;
    for (const Variable& value : matrix.getValues())
        texts.push_back(value.getString());
    return texts;
}

TEST(TableRange, EachKindIsRebuiltAndCoversItsCells)
{
    struct Case {
        std::string read;
        std::string written;
        std::string cells; ///< Three rows of three, "x" inside the range.
    };
    // The read forms hold more or less than their kind needs: a Cell ignores bR, a Column without
    // rC ends where it starts, a missing Type means Section, and a Table drops its bounds.
    const Case cases[] = {
        {R"({"Type":"Cell","lC":2,"tR":1,"bR":2})", R"({"Type":"Cell","lC":2,"tR":1})", "... ..x ... "},
        {R"({"Type":"Column","lC":1})", R"({"Type":"Column","lC":1,"rC":1})", ".x. .x. .x. "},
        {R"({"Type":"Row","tR":1,"bR":2})", R"({"Type":"Row","tR":1,"bR":2})", "... xxx xxx "},
        {R"({"lC":1,"tR":0,"rC":2,"bR":1})", R"({"Type":"Section","lC":1,"tR":0,"rC":2,"bR":1})", ".xx .xx ... "},
        {R"({"Type":"Table","lC":1})", R"({"Type":"Table"})", "xxx xxx xxx "},
    };
    for (const auto& [read, written, expectedCells] : cases) {
        // The clone has to stand alone, as the range it was made from is destroyed at the end of
        // this statement.
        const auto range = TableRangeFactory::create(parsed(read).getConstObject())->clone();
        EXPECT_EQ(range->toJson(), written);
        std::string cells;
        // The blank is added in the loop's step, hence the trailing one in the expected cells.
        for (int row = 0; row < 3; ++row, cells += ' ') {
            for (int column = 0; column < 3; ++column)
                cells += range->isInRange(row, column) ? 'x' : '.';
        }
        EXPECT_EQ(cells, expectedCells) << read;
    }

    // An unknown type yields null, not an exception.
    EXPECT_FALSE(TableRangeFactory::create(parsed(R"({"Type":"Ring"})").getConstObject()));
    expectJsonForm(TableRange(TableRangeType::Row, 7), R"({"Type":"Row","lC":-1,"tR":7,"rC":-1,"bR":7})");
    // The same numbers do not make a Cell equal to a plain range, while the extra 3 makes no
    // difference to a Row.
    EXPECT_NE(*TableRangeCell(1, 2).clone(), TableRange(1, 2, 1, 2));
    EXPECT_EQ(*TableRangeRow(7).clone(), TableRange(TableRangeType::Row, 7, 3));
}

TEST(TableIndexSchemata, CountsTheHeaderOnlyInTheMatrix)
{
    // The numbers are top row, left column, bottom row and right column. Each grows by one for the
    // user, so 0, 1, 3, 2 becomes 1, 2, 4, 3.
    const TableRange selection(0, 1, 3, 2);
    const TableRange user(1, 2, 4, 3);
    EXPECT_EQ(TableIndexSchemata::selectionRangeToUserRange(selection), user);
    EXPECT_EQ(TableIndexSchemata::userRangeToSelectionRange(user), selection);
    // INT_MAX stays as it is, because adding one would overflow.
    EXPECT_EQ(TableIndexSchemata::selectionRangeToUserRange({0, 0, INT_MAX, 0}), TableRange(1, 1, INT_MAX, 1));

    // A header row moves just the row numbers, giving 1, 1, 4, 2. A header column moves just the
    // column numbers, giving 0, 2, 3, 3.
    const std::pair<Mode, TableRange> cases[] = {
        {Mode::None, selection}, {Mode::FirstRow, {1, 1, 4, 2}}, {Mode::FirstColumn, {0, 2, 3, 3}}};
    for (const auto& [mode, matrix] : cases) {
        EXPECT_EQ(TableIndexSchemata::selectionRangeToMatrixRange(selection, mode), matrix);
        EXPECT_EQ(TableIndexSchemata::userRangeToMatrixRange(user, mode), matrix);
        EXPECT_EQ(TableIndexSchemata::matrixToUserRange(matrix, mode), user);
    }
}

TEST(TableCfg, GivesItsMatrixBackWithoutRounding)
{
    GenericDataStructMatrix matrix(2, 3);
    // The float must come back as 0.1, without the digits it gains when widened to double, and the
    // sum needs 17 digits to be restored exactly.
    matrix.setValues({"a", "b", 7, 1e-9, 0.1f, 0.1 + 0.2});
    for (const Mode mode : {Mode::None, Mode::FirstRow, Mode::FirstColumn}) {
        const TableCfg table(matrix, mode);
        // The header row or column is not counted as data, yet createMatrix puts it back, so the
        // texts are the same in the three modes.
        EXPECT_EQ(table.getRowCount(), mode == Mode::FirstRow ? 1 : 2);
        EXPECT_EQ(table.getColumnCount(), mode == Mode::FirstColumn ? 2 : 3);
        EXPECT_THAT(getTexts(table.createMatrix()), ElementsAre("a", "b", "7", "1e-09", "0.1", "0.30000000000000004"));
    }

    TableCfg table(matrix, Mode::FirstRow);
    // One row header adds a whole column to the matrix, with an empty corner above it.
    table.setRowHeader(0, "r");
    EXPECT_EQ(table.getColumnHeaderByText("b"), table.getColumnHeader(1));
    EXPECT_THAT(getTexts(table.createMatrix()),
                ElementsAre("", "a", "b", "7", "r", "1e-09", "0.1", "0.30000000000000004"));
    EXPECT_EQ(TableCfg(0, 5).createMatrix().getNumberOfColumns(), 0u);
    // Taking the header row from a matrix that has none must not give a row count of -1.
    EXPECT_EQ(TableCfg(GenericDataStructMatrix(), Mode::FirstRow).getRowCount(), 0);
}

TEST(TableCfg, BoundsComeFromCellsThatAreOnlyANumber)
{
    GenericDataStructMatrix matrix(2, 4);
    // The number in "4000 kg" does not count, otherwise the maximum would be 4000, and neither do
    // nan and inf.
    matrix.setValues({"1.5", " 7 ", "2e3", "abc", "4000 kg", "", "nan", "inf"});
    const TableCfg table(matrix, Mode::None);

    double min = 0;
    double max = 0;
    EXPECT_TRUE(table.calculateDataValueBounds(min, max));
    // Row 1 has no usable cell, so the result is false and both bounds keep the values of the call
    // before.
    EXPECT_FALSE(table.calculateDataValueBounds(TableRangeRow(1), min, max));
    EXPECT_EQ(min, 1.5);
    EXPECT_EQ(max, 2000);
}

TEST(TableCfg, TravelsWithHeadersAndColours)
{
    TableCfg table(2, 1);
    table.setCellText(1, 0, "x");
    table.setRowHeader(1, "r");
    table.setColumnHeaderFilterBehavior(0, TableHeaderItemCfg::FilterBehavior::Request);
    table.setRowSortingEnabled(true);
    table.setRangePriority({TableRangeType::Table});
    table.addColoredRange({TableRangeRow(1), Color(1, 2, 3)});
    // The base part is written on its own and loses its closing brace below, so the expected text
    // spells out just what TableCfg adds. Row 0 was given no header and is written as null.
    const std::string text = WidgetViewBase(table).toJson();
    expectJsonForm(TableCfg(table),
                   text.substr(0, text.size() - 1) +
                       R"(,"Rows":2,"Columns":1,"ColumnSorting":false,"RowSorting":true,"ReadOnly":false,)"
                       R"("RowHeader":[null,{"Text":"r","FilterEnabled":"None","ActiveFilters":[]}],)"
                       R"("ColumnHeader":[{"Text":"","FilterEnabled":"Request","ActiveFilters":[]}],)"
                       R"("Data":[[""],["x"]],"RangePriority":["Table"],"ColoredRanges":[)" +
                       table.getColoredRanges()[0].toJson() + "]}");

    TableCfg target;
    target.setTitle("Kept");
    // Moving brings in the cells but leaves the target's own title alone.
    target = std::move(table);
    EXPECT_EQ(target.getTitle(), "Kept");
    EXPECT_EQ(target.getCellText(1, 0), "x");
}

TEST(TableCfg, StatedSizeCannotOverrunOrExhaustMemory)
{
    // The stated size rules over the contents: "b" lies outside the one column, 7 is not a row and
    // gives an empty cell, and the third row is dropped.
    const auto table = readFrom<TableCfg>(R"({"Rows":2,"Columns":1,"RowHeader":[1,2,{}],"Data":[["a","b"],7,["c"]]})");
    EXPECT_THAT(table.getRows(), ElementsAre(ElementsAre("a"), ElementsAre("")));
    EXPECT_EQ(table.getRangePriority().size(), 5u);
    EXPECT_THROW(table.getCellText(-1, 0), std::out_of_range);

    // A negative count, a huge one, and a product of 3,600,000,000 cells, which does not fit in a
    // 32-bit int, each lead to an empty table and a log entry.
    for (const char* text :
         {R"({"Rows":-1,"Columns":2})", R"({"Rows":2147483647})", R"({"Rows":60000,"Columns":60000})"}) {
        // Created anew for each text, so a message from an earlier one cannot satisfy the check.
        const LogCapture log;
        EXPECT_EQ(readFrom<TableCfg>(text).getRowCount(), 0);
        EXPECT_TRUE(log.contains("Invalid table size")) << text;
    }
}

} // namespace

} // namespace bv
