#include "BVCore/DataStructures/GenericDataStructMatrixMerger.h"
#include "BVCore/DataStructures/GenericDataStructSingle.h"
#include "BVCore/Json/Json.h"
#include "BVSystem/Exceptions/Exception.h"
#include "Support/Logging/LogCapture.h"

#include <gmock/gmock.h>

using namespace bv;
using namespace bv::test;
using namespace testing;

namespace {

std::unique_ptr<GenericDataStruct> read(std::string_view text)
{
    JsonDocument document;
    EXPECT_TRUE(document.fromJson(text));
    return GenericDataStruct::fromJson(document.getConstObject());
}

/// A table of the given lines, which are its rows or, without `headerInRow`, its columns.
GenericDataStructMatrix makeTable(const std::vector<std::vector<Variable>>& lines, bool headerInRow = true)
{
    const auto at = [&](size_t line, size_t field) {
        return headerInRow ? MatrixEntryPointer(line, field) : MatrixEntryPointer(field, line);
    };
    GenericDataStructMatrix table(at(lines.size(), lines.front().size()));
    for (size_t line = 0; line < lines.size(); ++line) {
        for (size_t field = 0; field < lines[line].size(); ++field)
            table.setValue(at(line, field), lines[line][field]);
    }
    return table;
}

} // namespace

TEST(GenericDataStruct, IsCreatedFromItsJsonWithoutLoss)
{
    for (const char* text :
         {R"({"ClassName":"GenericDataStructSingle","Value":2400000001.5})",
          R"({"ClassName":"GenericDataStructVector","values":[1,"x",null]})",
          R"({"ClassName":"GenericDataStructMatrix","numberOfColumns":2,"numberOfRows":1,"values":["A",1e-15]})"})
        EXPECT_EQ(read(text)->toJson(), text);
}

TEST(GenericDataStruct, RefusesUnknownClassesAndMissingValues)
{
    LogCapture log;
    const GenericDataStruct::Registrar<GenericDataStructSingle> impostor("GenericDataStructMatrix");
    struct Unmakeable : GenericDataStructSingle {
        static void makeKnown()
        {
            registerClass("Unmakeable", [] { return nullptr; });
        }
    };
    Unmakeable::makeKnown();
    EXPECT_EQ(read(R"({"ClassName":"Foo"})"), nullptr);
    EXPECT_EQ(read(R"({"ClassName":"Unmakeable"})"), nullptr);
    EXPECT_THAT(log.takeTexts(), ElementsAre(HasSubstr("already registered"), StartsWith(R"(Unknown class name "Foo")"),
                                             R"(Failed to create instance of class "Unmakeable".)"));
    EXPECT_THROW(
        read(R"({"ClassName":"GenericDataStructMatrix","numberOfColumns":65536,"numberOfRows":65536,"values":[1]})"),
        DeserializationException);
}

TEST(GenericDataStructMatrix, WalksItsPartsInBothOrientations)
{
    GenericDataStructMatrix matrix = makeTable({{"a", "b", "c"}, {"d", "e", "f"}});
    const auto walk = [](auto entry) {
        std::string visited;
        for (; !entry.isDone(); entry.advance())
            visited += entry.getValue().getString();
        return visited;
    };
    EXPECT_EQ(walk(matrix.createIterator(true)), "abcdef");
    EXPECT_EQ(walk(std::as_const(matrix).createIterator(false)), "adbecf");
    EXPECT_EQ(walk(matrix.createHeaderIterator(false)), "ad");
    EXPECT_EQ(walk(matrix.createDataIterator(false)), "becf");
    EXPECT_EQ(walk(matrix.createDataColumnIterator(2, true)), "f");
    EXPECT_EQ(walk(matrix.createDataColumnIterator(3, true)), "");
    EXPECT_TRUE(GenericDataStructMatrix(0, 3).toTableColumns(true).empty());

    EXPECT_THROW(matrix.getValue({0, 3}), OutOfBoundsException);
    matrix.setValues({1, 2});
    EXPECT_THROW(matrix.getValue({1, 0}), OutOfBoundsException);
}

TEST(TableMerge, JoinsColumnsByHeaderInBothOrientations)
{
    for (const bool inRow : {true, false}) {
        const auto merged =
            makeTable({{"A", "B"}, {1, 2}}, inRow)
                .tableMerge({makeTable({{"B", "C", "B"}, {3, 4, 5}, {6, 7, 8}}, inRow), makeTable({{"D"}}, inRow)},
                            inRow);
        const auto expected =
            makeTable({{"A", "B", "C", "B"}, {1, 2, {}, {}}, {"", 3, 4, 5}, {"", 6, 7, 8}, {"", "", "", ""}}, inRow);
        EXPECT_EQ(merged.toJson(), expected.toJson());
    }
    EXPECT_EQ(GenericDataStructMatrixMerger::tableMerge({}, true).toJson(), GenericDataStructMatrix(1, 0).toJson());
}
