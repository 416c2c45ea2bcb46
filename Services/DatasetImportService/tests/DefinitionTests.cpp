/*
 * Pins down how reserved JSON members become definitions per row or column index, and how a unit
 * in brackets is parted from a name. definitionsOf parses a JSON text and hands it with the
 * table's size to readDefinitions, and the tests inspect the maps and flags that come back.
 * removeDefinitions takes the same members out of the document, so that the other metadata remain.
 */
#include "DatasetImportService/Refinement/CSVSchemaImporter.h"

#include <gtest/gtest.h>

using namespace bv::datasetImport;

namespace {

TableDefinitions definitionsOf(const std::string& json, uint32_t rows = 100, uint32_t columns = 10)
{
    bv::JsonDocument document;
    EXPECT_TRUE(document.fromJson(json)) << json;
    TableDefinitions definitions;
    CSVSchemaImporter::readDefinitions(document, definitions, rows, columns);
    return definitions;
}

} // namespace

TEST(Definitions, MemberNamesStandForIndicesAndRanges)
{
    // "1 - 3" gives 1, 2 and 3 and "7b" counts as 7, while the reversed "3-1", "-1" and "x" give
    // no index.
    const TableDefinitions definitions = definitionsOf(R"({"$COLUMNDEFINITIONS$": {
        "1 - 3": {"Name": "U", "DataType": "Integer", "Unit": "V", "Classification": "Quantity"},
        "3-1": {"name": "never"}, "-1": {"name": "never"}, "7b": {"datatype": "LONG"}, "x": {},
        "2": {"unit": "mV", "name": 5}}})");
    ASSERT_TRUE(definitions.hasColumnDefinitions);
    EXPECT_FALSE(definitions.hasRowDefinitions);
    std::vector<uint32_t> indices;
    for (const auto& [index, definition] : definitions.columnDefinitions)
        indices.push_back(index);
    EXPECT_EQ(indices, (std::vector<uint32_t>{1, 2, 3, 7}));

    const IndexDefinition& first = definitions.columnDefinitions.at(1);
    EXPECT_EQ(first.name, "U");
    EXPECT_EQ(first.dataType, "int32");
    EXPECT_EQ(first.classification, "quantity");
    // A later member replaces the whole definition, and a value that is no text is ignored.
    const IndexDefinition& second = definitions.columnDefinitions.at(2);
    EXPECT_EQ(second.unit, "mV");
    EXPECT_FALSE(second.name || second.dataType || second.classification);
    EXPECT_EQ(definitions.columnDefinitions.at(7).dataType, "int64");
    // Classifications are kept in lower case and compared without regard to case; true asks the
    // columns, false the rows.
    EXPECT_TRUE(definitions.hasClassification("QUANTITY", true));
    EXPECT_FALSE(definitions.hasClassification("parameter", true));
}

TEST(Definitions, ARangeIsLimitedToTheTable)
{
    const TableDefinitions definitions =
        definitionsOf(R"({"$RowDefinitions$": {"0-4294967295": {"classification": "parameter"}}})", 5, 3);
    // The range ends at the largest uint32_t, yet only 0 to 4 are entered: the 5 rows limit it,
    // not the 3 columns.
    EXPECT_EQ(definitions.rowDefinitions.size(), 5u);
    EXPECT_TRUE(definitions.hasClassification("parameter", false));
    // The flag tells that the member exists, even if it defines nothing.
    EXPECT_TRUE(definitionsOf(R"({"$rowdefinitions$": {}})").hasRowDefinitions);
}

TEST(Definitions, ReservedMembersLeaveTheSeriesMetadata)
{
    bv::JsonDocument document;
    // Removal goes by the name, in any case, and not by the value: the 1 is no object and goes
    // too.
    ASSERT_TRUE(document.fromJson(R"({"$ColumnDefinitions$": {}, "Operator": "Ada", "$ROWDEFINITIONS$": 1})"));
    CSVSchemaImporter::removeDefinitions(document);
    EXPECT_EQ(document.toJson(), R"({"Operator":"Ada"})");
}

TEST(Definitions, UnitsAreSplitOffAtTheBracket)
{
    // Only a bracket that closes the name holds a unit; with text after it the name stays whole
    // and the unit empty.
    const std::pair<const char*, std::pair<std::string, std::string>> cases[] = {{"Voltage [V]", {"Voltage", "V"}},
                                                                                 {"Voltage[V]", {"Voltage", "V"}},
                                                                                 {"Voltage", {"Voltage", ""}},
                                                                                 {"Gain [dB] x", {"Gain [dB] x", ""}}};
    for (const auto& [name, expected] : cases)
        EXPECT_EQ(CSVSchemaImporter::extractUnitFromName(name), expected) << name;
}
