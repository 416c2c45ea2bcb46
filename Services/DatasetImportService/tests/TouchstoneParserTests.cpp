#include "DatasetImportService/Touchstone/TouchstoneParser.h"
#include "DatasetImportService/Touchstone/TouchstoneToResultdata.h"

#include <gtest/gtest.h>

#include <complex>

using bv::datasetImport::TouchstoneOptions;
using bv::datasetImport::TouchstoneParser;
using bv::datasetImport::TouchstoneToResultdata;

namespace {

std::complex<double> at(const TouchstoneParser& parser, size_t frequency, uint32_t row, uint32_t column)
{
    return parser.getQuantity()->getValues().at(frequency).getValue({row, column}).getComplex();
}

TouchstoneParser parsed(const std::string& text, int32_t ports)
{
    TouchstoneParser parser("test");
    parser.analyse(text, ports);
    return parser;
}

} // namespace

TEST(TouchstoneParser, TwoPortRecordsListTheColumnsInTurn)
{
    // Version-1 two-port order: N11 N21 N12 N22. A non-reciprocal amplifier shows whether S21 and S12 are swapped.
    const std::string records[] = {
        "# GHz S MA R 50\n1.0 0.9 -10 5.0 80 0.01 -90 0.8 -20\n",
        "# GHz S MA R 50\r\n1.0\t0.9 -10 5.0 80\r\n 0.01 -90\t0.8 -20\r\n",
        "\xEF\xBB\xBF# ghz s ma R 50\n1.0 0.9 -10 5.0 80 ! forward\n0.01 -90 0.8 -20\n",
    };
    for (const std::string& text : records) {
        SCOPED_TRACE(text);
        const TouchstoneParser parser = parsed(text, 2);
        ASSERT_EQ(parser.getQuantity()->getNumberOfEntries(), 1u);
        EXPECT_EQ(at(parser, 0, 0, 0), std::complex<double>(0.9, -10));
        EXPECT_EQ(at(parser, 0, 1, 0), std::complex<double>(5.0, 80));
        EXPECT_EQ(at(parser, 0, 0, 1), std::complex<double>(0.01, -90));
        EXPECT_EQ(at(parser, 0, 1, 1), std::complex<double>(0.8, -20));
    }
}

TEST(TouchstoneParser, FourPortRecordsFillRowByRowOverSeveralLines)
{
    std::string text = "! four ports\n# MHz Y RI R 75\n";
    for (int frequency = 1; frequency <= 2; ++frequency) {
        text += std::to_string(frequency);
        for (int pair = 0; pair < 16; ++pair)
            text +=
                (pair % 4 == 0 ? "\n " : " ") + std::to_string(frequency * 100 + pair) + " " + std::to_string(-pair);
        text += '\n';
    }
    const TouchstoneParser parser = parsed(text, 4);
    ASSERT_EQ(parser.getQuantity()->getNumberOfEntries(), 2u);
    ASSERT_EQ(parser.getFrequencies().values.size(), 2u);
    EXPECT_EQ(at(parser, 1, 2, 3), std::complex<double>(211, -11));
    EXPECT_EQ(at(parser, 0, 3, 0), std::complex<double>(112, -12));
    EXPECT_EQ(parser.getOptions().frequencyUnit, TouchstoneOptions::MHz);
    EXPECT_EQ(parser.getOptions().parameterKind, TouchstoneOptions::Y);
    EXPECT_EQ(parser.getOptions().dataFormat, TouchstoneOptions::RealImaginary);
    EXPECT_EQ(parser.getOptions().referenceResistance, bv::Variable(int32_t{75}));
}

TEST(TouchstoneParser, TabsSeparateNumbers)
{
    const TouchstoneParser parser = parsed("1\t2\t3\n", 1);
    ASSERT_EQ(parser.getQuantity()->getNumberOfEntries(), 1u);
    EXPECT_EQ(parser.getFrequencies().values.front(), bv::Variable(1.0));
    EXPECT_EQ(at(parser, 0, 0, 0), std::complex<double>(2, 3));
}

TEST(TouchstoneParser, DefaultsHoldWithoutOptions)
{
    for (const char* text : {"1 2 3\n", "#\n1 2 3\n", "[Version] 2.0\n1 2 3\n"}) {
        const TouchstoneParser parser = parsed(text, 1);
        EXPECT_EQ(parser.getOptions().frequencyUnit, TouchstoneOptions::GHz) << text;
        EXPECT_EQ(parser.getOptions().dataFormat, TouchstoneOptions::MagnitudeAngle) << text;
        EXPECT_EQ(parser.getOptions().parameterKind, TouchstoneOptions::S) << text;
        EXPECT_EQ(parser.getOptions().referenceResistance, bv::Variable(int32_t{50})) << text;
    }
}

TEST(TouchstoneParser, UnreadableLinesNameTheirFault)
{
    const std::pair<const char*, const char*> cases[] = {
        {"# GHz S XY\n", "Entry \"xy \" is not interpretable as content of a .snp options line."},
        {"# GHz S MA r 50\n", "Entry \"r \" is not interpretable as content of a .snp options line."},
        {"# GHz S MA R50\n", "Entry \"r50 \" is not interpretable as content of a .snp options line."},
        {" # GHz S MA\n", "invalid stod argument"},
        {"1.0 0,9 x\n", "invalid stod argument"},
        {"1.0 1e999 0\n", "stod argument out of range"},
    };
    for (const auto& [text, message] : cases) {
        TouchstoneParser parser("bad");
        try {
            parser.analyse(text, 2);
            ADD_FAILURE() << text;
        } catch (const std::exception& error) {
            EXPECT_STREQ(error.what(), message) << text;
        }
    }
}

TEST(TouchstoneImport, NumberOfPortsAndSeriesNameComeFromTheFileName)
{
    const std::pair<const char*, int32_t> ports[] = {{"filter.s2p", 2}, {"C:/data/filter.s4p", 4}, {"x.s10p", 10}};
    for (const auto& [name, count] : ports)
        EXPECT_EQ(TouchstoneToResultdata::getNumberOfPorts(name), count) << name;
    for (const char* name : {"filter.txt", "filter"}) {
        try {
            TouchstoneToResultdata::getNumberOfPorts(name);
            ADD_FAILURE() << name;
        } catch (const std::invalid_argument& error) {
            EXPECT_STREQ(error.what(), "invalid stoi argument");
        }
    }
    EXPECT_THROW(TouchstoneToResultdata::getNumberOfPorts("filter."), std::out_of_range);
    EXPECT_EQ(TouchstoneToResultdata::deriveSeriesName("C:/measurements/amp.s2p"), "Dataset/amp");
    EXPECT_EQ(TouchstoneToResultdata::deriveSeriesName("amp"), "Dataset/amp");
}

TEST(TouchstoneImport, TheDatasetDescribesUnitsAndFormat)
{
    TouchstoneParser parser("amp.s2p");
    parser.analyse("# MHz Z RI R 75\n1 1 2 3 4 5 6 7 8\n2 1 2 3 4 5 6 7 8\n", 2);
    const bv::JsonDocument metadata = TouchstoneToResultdata::createSeriesMetadata(parser);
    DatasetDescription dataset = TouchstoneToResultdata::createDatasetDescription(parser);

    const MetadataParameter& frequency = dataset.getParameters().front()->getMetadataParameter();
    EXPECT_EQ(frequency.parameterName, "Frequency");
    EXPECT_EQ(frequency.unit, "MHz");
    EXPECT_EQ(frequency.values.size(), 2u);
    EXPECT_EQ(dataset.getQuantityDescription()->getName(), "S-Parameter");
    EXPECT_EQ(metadata.toJson(), R"({"Touchstone Parameter":"Z","Reference Resistance":75})");
}

TEST(TouchstoneImport, AnIncompleteOrDamagedFileIsRefusedWhole)
{
    // A record cut short would leave one frequency more than matrices.
    TouchstoneParser shortRecord("cut.s2p");
    EXPECT_THROW(TouchstoneToResultdata::analyseFile(shortRecord, "eJwzVDDQs1TQNTRQMFWwMAAAEkMCdA==", 14, 2),
                 std::runtime_error);
    TouchstoneParser damaged("damaged.s2p");
    EXPECT_THROW(TouchstoneToResultdata::analyseFile(damaged, "bm90IGNvbXByZXNzZWQ=", 14, 2), std::runtime_error);
}
