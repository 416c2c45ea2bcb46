/*
 * Checks how CSV text is decoded, cut into lines and split into cells, and how an extractor is
 * chosen by file type. An extractor keeps its text and a reading position: setText replaces the
 * text, the reading calls advance the position, and only resetIterator is shown to take it back to
 * the start. The factory is one shared instance that maps a type name to a function making an
 * extractor.
 */
#include "DatasetImportService/Extraction/TableExtractor.h"

#include <gtest/gtest.h>

using namespace bv::datasetImport;

namespace {

// Leaves the extractor at its end, so a second call gives rows only after resetIterator.
std::vector<std::vector<std::string>> readAll(TableExtractor& extractor)
{
    std::vector<std::vector<std::string>> rows;
    while (extractor.hasNextLine()) {
        extractor.getNextRow(rows.emplace_back());
    }
    return rows;
}

} // namespace

TEST(TableExtractorCSV, SplitsOutsideQuotesAndDropsEveryQuote)
{
    using Cells = std::vector<std::string>;
    // A separator at the end opens one more empty cell, and an empty line is one empty cell. A
    // doubled quote yields no quote, and an unclosed one makes the rest of the line, separators
    // included, a single cell. Blanks and a trailing CR stay in the cell.
    const std::vector<std::pair<std::string, Cells>> cases = {
        {"a;b;", {"a", "b", ""}},
        {"a;b", {"a", "b"}},
        {"\"x;y\";z", {"x;y", "z"}},
        {"\"say \"\"hi\"\"\";2", {"say hi", "2"}},
        {"", {""}},
        {" a ;b\r", {" a ", "b\r"}},
        {"\"open;tail", {"open;tail"}},
        {";", {"", ""}},
    };
    for (const auto& [line, cells] : cases) {
        EXPECT_EQ(TableExtractorCSV::splitRow(line, ';'), cells) << line;
    }
}

TEST(TableExtractorCSV, ReadsRowsUntilTheEndAndAgainAfterReset)
{
    TableExtractorCSV extractor;
    extractor.setText("h1,h2\n1,2\n", ',', '\n');
    // The newline after "1,2" is followed by an empty last line, which is read as a row of one
    // empty cell.
    const std::vector<std::vector<std::string>> expected = {{"h1", "h2"}, {"1", "2"}, {""}};
    EXPECT_EQ(readAll(extractor), expected);
    EXPECT_FALSE(extractor.hasNextLine());

    extractor.resetIterator();
    std::string line;
    extractor.getNextLine(line);
    EXPECT_EQ(line, "h1,h2");

    // A new text keeps the end state until the reading position is reset.
    extractor.setText("x|y", '|', '\n');
    // The rows are of no interest here; the call only brings the extractor to its end.
    readAll(extractor);
    extractor.setText("p|q", '|', '\n');
    EXPECT_FALSE(extractor.hasNextLine());
    extractor.resetIterator();
    EXPECT_EQ(readAll(extractor), (std::vector<std::vector<std::string>>{{"p", "q"}}));
}

TEST(TableExtractorCSV, DecodesByTextEncoding)
{
    using bv::TextEncoding;
    const auto bytes = [](std::initializer_list<unsigned char> values) {
        return std::vector<char>(values.begin(), values.end());
    };
    EXPECT_EQ(TableExtractorCSV::toUtf8(bytes({0xEF, 0xBB, 0xBF}), TextEncoding::UTF8_BOM), "");
    EXPECT_EQ(TableExtractorCSV::toUtf8(bytes({0xEF, 0xBB, 0xBF, 'a'}), TextEncoding::UTF8_BOM), "a");
    EXPECT_EQ(TableExtractorCSV::toUtf8(bytes({'a', ';', 'b'}), TextEncoding::UTF8_BOM), "a;b");
    // The literal is split because a hex escape would otherwise take the "a" as a further digit.
    // Without the BOM encoding the three bytes stay in the text.
    EXPECT_EQ(TableExtractorCSV::toUtf8(bytes({0xEF, 0xBB, 0xBF, 'a'}), TextEncoding::UTF8), "\xEF\xBB\xBF"
                                                                                             "a");
    EXPECT_EQ(TableExtractorCSV::toUtf8(bytes({'V', 0xB5}), TextEncoding::ISO88591), "V\xC2\xB5");
    EXPECT_EQ(TableExtractorCSV::toUtf8(bytes({0xFF, 0xFE, 'A', 0}), TextEncoding::UTF16_LE_BOM), "A");
}

TEST(FileToTableExtractorFactory, CreatesRegisteredTypesAndKeepsTheLastRegistration)
{
    auto& factory = FileToTableExtractorFactory::instance();
    for (const char* type : {"CSV", "csv", "txt"}) {
        EXPECT_NE(dynamic_cast<TableExtractorCSV*>(factory.create(type).get()), nullptr) << type;
    }
    EXPECT_EQ(factory.create("xlsx"), nullptr);

    struct Other : TableExtractorCSV {};
    // The registration outlives this test, since the factory is shared by the whole process; hence
    // a type name that no file has.
    factory.registerExtractor("test-type", [] { return std::make_unique<TableExtractorCSV>(); });
    factory.registerExtractor("test-type", [] { return std::make_unique<Other>(); });
    // Other derives from TableExtractorCSV, so only a cast to Other tells the second registration
    // from the first.
    EXPECT_NE(dynamic_cast<Other*>(factory.create("test-type").get()), nullptr);
}
