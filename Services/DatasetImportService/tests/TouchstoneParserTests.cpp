/*
 * Checks the reading of Touchstone network files, versions 1 and 2, and their conversion into a
 * dataset. A parser is made with a name, analyse fills its options, frequencies and one matrix per
 * frequency, and TouchstoneToResultdata builds the dataset and the series metadata from the filled
 * parser. The matrices in the parser hold the numbers as written; units and the scaling by the
 * reference resistance appear in the dataset. Bad input ends in an exception, whose wording most
 * refusal tests compare exactly. The later tests cover port counts and series names taken from
 * file names.
 */
#include "BVResultDataAccess/Datasets/QuantityDescriptionMatrix.h"
#include "DatasetImportService/Touchstone/TouchstoneParser.h"
#include "DatasetImportService/Touchstone/TouchstoneToResultdata.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <complex>
#include <limits>
#include <optional>

using bv::datasetImport::TouchstoneOptions;
using bv::datasetImport::TouchstoneParser;
using bv::datasetImport::TouchstoneToResultdata;

namespace {

// Row and column count from 0, so S21 is at(parser, 0, 1, 0). The complex number is just the pair
// as written: with the format MA its real part is the magnitude and its imaginary part the angle
// in degrees.
std::complex<double> at(const TouchstoneParser& parser, size_t frequency, uint32_t row, uint32_t column)
{
    return parser.getQuantity()->getValues().at(frequency).getValue({row, column}).getComplex();
}

// Exceptions of analyse pass through, so the tests of refusals can call this as well. The count of
// ports is that of the caller, which the file's own statement must match.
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
    // The same record in three forms: on one line, broken after the second pair with tabs and CRLF
    // line ends, and behind a byte order mark with lower-case options and a comment. All must give
    // the same matrix.
    for (const std::string& text : records) {
        SCOPED_TRACE(text);
        const TouchstoneParser parser = parsed(text, 2);
        ASSERT_EQ(parser.getQuantity()->getNumberOfEntries(), 1u);
        EXPECT_EQ(at(parser, 0, 0, 0), std::complex<double>(0.9, -10));
        // The second pair in the record lands in row 1, column 0; filled row by row it would land
        // in row 0, column 1, and the gain of 5.0 would change places with 0.01.
        EXPECT_EQ(at(parser, 0, 1, 0), std::complex<double>(5.0, 80));
        EXPECT_EQ(at(parser, 0, 0, 1), std::complex<double>(0.01, -90));
        EXPECT_EQ(at(parser, 0, 1, 1), std::complex<double>(0.8, -20));
    }
}

TEST(TouchstoneParser, FourPortRecordsFillRowByRowOverSeveralLines)
{
    // Each number tells its own place: the first of a pair is 100 times the frequency plus the
    // pair's position, the second is the negated position.
    std::string text = "! four ports\n# MHz Y RI R 75\n";
    for (int frequency = 1; frequency <= 2; ++frequency) {
        text += std::to_string(frequency);
        // A break before every fourth pair puts one matrix row on a line. As it also comes before
        // pair 0, the frequency stands alone on its line.
        for (int pair = 0; pair < 16; ++pair)
            text +=
                (pair % 4 == 0 ? "\n " : " ") + std::to_string(frequency * 100 + pair) + " " + std::to_string(-pair);
        text += '\n';
    }
    const TouchstoneParser parser = parsed(text, 4);
    ASSERT_EQ(parser.getQuantity()->getNumberOfEntries(), 2u);
    ASSERT_EQ(parser.getFrequencies().values.size(), 2u);
    // Row 2, column 3 is pair 2 * 4 + 3 = 11 of the second frequency, hence 211 and -11. The file
    // states Y and R 75, yet the value is unscaled, as the parser keeps what is written.
    EXPECT_EQ(at(parser, 1, 2, 3), std::complex<double>(211, -11));
    EXPECT_EQ(at(parser, 0, 3, 0), std::complex<double>(112, -12));
    EXPECT_EQ(parser.getOptions().frequencyUnit, TouchstoneOptions::MHz);
    EXPECT_EQ(parser.getOptions().parameterKind, TouchstoneOptions::Y);
    EXPECT_EQ(parser.getOptions().dataFormat, TouchstoneOptions::RealImaginary);
    // A whole number is kept as an integer Variable, not as a double.
    EXPECT_EQ(parser.getOptions().referenceResistance, bv::Variable(int32_t{75}));
}

TEST(TouchstoneParser, TabsSeparateNumbers)
{
    const TouchstoneParser parser = parsed("1\t2\t3\n", 1);
    ASSERT_EQ(parser.getQuantity()->getNumberOfEntries(), 1u);
    // The frequency stays in the unit of the file: 1.0 with the default GHz is not turned into Hz.
    EXPECT_EQ(parser.getFrequencies().values.front(), bv::Variable(1.0));
    EXPECT_EQ(at(parser, 0, 0, 0), std::complex<double>(2, 3));
}

TEST(TouchstoneParser, DefaultsHoldWithoutOptions)
{
    // No option line at all, a bare "#" and a version-2 file with a bare "#" must all end in GHz,
    // S, MA and 50.
    const char* texts[] = {"1 2 3\n", "#\n1 2 3\n",
                           "[Version] 2.0\n#\n[Number of Ports] 1\n[Number of Frequencies] 1\n[Network Data]\n1 2 3\n"
                           "[End]\n"};
    for (const char* text : texts) {
        const TouchstoneParser parser = parsed(text, 1);
        EXPECT_EQ(parser.getOptions().frequencyUnit, TouchstoneOptions::GHz) << text;
        EXPECT_EQ(parser.getOptions().dataFormat, TouchstoneOptions::MagnitudeAngle) << text;
        EXPECT_EQ(parser.getOptions().parameterKind, TouchstoneOptions::S) << text;
        EXPECT_EQ(parser.getOptions().referenceResistance, bv::Variable(int32_t{50})) << text;
        EXPECT_EQ(parser.getQuantity()->getNumberOfEntries(), 1u) << text;
    }
}

TEST(TouchstoneParser, OptionsComeInAnyOrderAndCase)
{
    // R and its number move as one: the resistance is what follows R, wherever the two stand in
    // the line.
    for (const char* text : {"# R 75 mhz z ri\n1 2 3\n", "# MHz Z RI r 75\n1 2 3\n", "# ri R 75 Z MHZ\n1 2 3\n"}) {
        const TouchstoneParser parser = parsed(text, 1);
        EXPECT_EQ(parser.getOptions().frequencyUnit, TouchstoneOptions::MHz) << text;
        EXPECT_EQ(parser.getOptions().dataFormat, TouchstoneOptions::RealImaginary) << text;
        EXPECT_EQ(parser.getOptions().parameterKind, TouchstoneOptions::Z) << text;
        EXPECT_EQ(parser.getOptions().referenceResistance, bv::Variable(int32_t{75})) << text;
    }
}

TEST(TouchstoneParser, UnreadableLinesNameTheirFaultAndLine)
{
    // Each text is read as one port, so a record is three numbers: a frequency and one pair. That
    // is why the nine numbers of a two-port record fail at the fourth. Where two rules are broken
    // the more telling one is named: -2 after 1 does not increase either, but the message speaks
    // of the sign. The advice to write 0.9 is given for a single comma with few digits after it;
    // "0,9,1" has no evident meaning, and "1,000" may be a thousand.
    const std::pair<const char*, const char*> cases[] = {
        {"# GHz S XY\n", "\"XY\" in line 1 is no option of the Touchstone format, whose options are a frequency unit "
                         "(Hz, kHz, MHz, GHz), a kind of parameter (S, Y, Z, H, G), a format (DB, MA, RI) and R "
                         "followed by the reference resistance."},
        {"# GHz S MA R50\n", "\"R50\" in line 1 is no option; write R and the reference resistance apart: R 50."},
        {"# GHz S MA R\n", "The option R lacks its reference resistance in line 1."},
        {"# GHz S MA R 50Ohm\n", "\"50Ohm\" in line 1 is no number."},
        {" # GHz S MA\n", "\"#\" in line 1 is no number; an option line or a keyword begins in the first column of its "
                          "line."},
        // A decimal comma is the likeliest slip; the advice is a number that reads whole.
        {"! a\n1.0 0,9 x\n", "\"0,9\" in line 2 is no number; write 0.9."},
        {"1.0 0,9,1 0\n", "\"0,9,1\" in line 1 is no number."},
        {"# GHz S RI R 1,000\n", "\"1,000\" in line 1 is no number; the format writes a decimal point and no thousands "
                                 "separator."},
        {"1.0 0.5x 0\n", "\"0.5x\" in line 1 is no number."},
        {"1.0 0x10 0\n", "\"0x10\" in line 1 is no number."},
        {"1.0 0.9 0.1 0.12.3 0.1 0.2 0.3 0.4 0.5\n", "\"0.12.3\" in line 1 is no number."},
        {"1.0 1e999 0\n", "\"1e999\" in line 1 lies outside the range of numbers."},
        {"1.0 1e-400 0\n", "\"1e-400\" in line 1 lies outside the range of numbers."},
        // Read as one port, the second pair of a two-port record is where the next frequency should begin a line.
        {"1.0 0.9 -10 5.0 80 0.01 -90 0.8 -20\n", "The record of a frequency must begin a line, so that the data do "
                                                  "not fit 1 port(s) in line 1."},
        {"1 2 3\n2 2 3\n2 2 3\n", "The frequencies must increase, and 2 does not in line 3."},
        {"1 2\n3\n", "The line ends within a value pair in line 1."},
        {"[Number of Ports] 1\n", "[number of ports] is a keyword of version 2, and the file does not begin with "
                                  "[Version] 2.0 in line 1."},
        // "nan" and "inf" are numbers to the C library, and no value or frequency of a network.
        {"1.0 nan 0\n", "\"nan\" in line 1 is no finite number."},
        {"1 1 0\n-Infinity 1 0\n", "\"-Infinity\" in line 2 is no finite number."},
        {"# GHz S RI R inf\n", "\"inf\" in line 1 is no finite number."},
        // Of two values of one option, none can be told to be the one meant, and the options hold for all data.
        {"# hz s ri r 50 r 75\n", "The option line gives the reference resistance R twice in line 1."},
        {"# hz s ri ma\n", "The option line names two formats in line 1."},
        {"# GHz MHz S RI\n", "The option line names two frequency units in line 1."},
        {"# GHz S MA\n1 2 3\n# GHz S RI\n", "A second option line names other options than the first in line 3."},
        // What the standard does not allow, though each number reads whole.
        {"1 1 0\n-2 1 0\n", "A frequency cannot be negative, and -2 is in line 2."},
        {"-1 1 0\n", "A frequency cannot be negative, and -1 is in line 1."},
        {"# GHz S MA R 0\n", "The reference resistance R must be above 0, and 0 is not in line 1."},
        // A line that ends with CR alone is a line: the second frequency is found in line 2.
        {"1 1 0\r1 1 0\r", "The frequencies must increase, and 1 does not in line 2."},
    };
    for (const auto& [text, message] : cases) {
        TouchstoneParser parser("bad");
        try {
            parser.analyse(text, 1);
            // Reached only if analyse accepts the text, which would otherwise pass unnoticed.
            ADD_FAILURE() << text;
        } catch (const std::exception& error) {
            // The name given to the parser, "bad", is not part of the message; analyseFile puts a
            // name in front.
            EXPECT_STREQ(error.what(), message) << text;
        }
    }
}

namespace {

/// A version-2 file of two ports with the given keywords before the data, and one record.
std::string versionTwo(const std::string& keywords, const std::string& data = "1.0 0.9 -10 5.0 80 0.01 -90 0.8 -20\n")
{
    return "! written by hand\n[Version] 2.0\n# GHz S MA R 50\n[Number of Ports] 2\n" + keywords +
           "[Number of Frequencies] 1\n[Network Data]\n" + data + "[End]\n";
}

} // namespace

TEST(TouchstoneParser, VersionTwoNamesItsTwoPortOrder)
{
    // S21 is the gain (5.0) in either order; only the position in the record differs.
    const TouchstoneParser order21 = parsed(versionTwo("[Two-Port Data Order] 21_12\n"), 2);
    // The pairs with 0.01 and 5.0 change places together with the keyword, so both files describe
    // the same matrix.
    const TouchstoneParser order12 =
        parsed(versionTwo("[Two-Port Data Order] 12_21\n", "1.0 0.9 -10 0.01 -90 5.0 80 0.8 -20\n"), 2);
    // One set of expectations serves both orders, since the parser resolves the order while
    // reading and callers see only rows and columns.
    for (const TouchstoneParser* parser : {&order21, &order12}) {
        ASSERT_EQ(parser->getQuantity()->getNumberOfEntries(), 1u);
        EXPECT_EQ(at(*parser, 0, 0, 0), std::complex<double>(0.9, -10));
        EXPECT_EQ(at(*parser, 0, 1, 0), std::complex<double>(5.0, 80));
        EXPECT_EQ(at(*parser, 0, 0, 1), std::complex<double>(0.01, -90));
        EXPECT_EQ(at(*parser, 0, 1, 1), std::complex<double>(0.8, -20));
        EXPECT_EQ(parser->getVersion(), 2.0);
    }
}

TEST(TouchstoneParser, VersionTwoKeywordsAreCheckedAgainstTheData)
{
    const std::pair<std::string, const char*> cases[] = {
        {versionTwo(""), "A file of two ports must state its [Two-Port Data Order] in line 6."},
        {versionTwo("[Two-Port Data Order] 12-21\n"), "[Two-Port Data Order] must be 12_21 or 21_12 in line 5."},
        {versionTwo("[Two-Port Data Order] 12_21\n", "1 1 2 3 4 5 6 7 8\n2 1 2 3 4 5 6 7 8\n"),
         "[Number of Frequencies] states 1, and the network data hold 2."},
        {versionTwo("[Two-Port Data Order] 12_21\n[Reference] 50\n"),
         "[Reference] lists fewer impedances than the file has ports in line 7."},
        {versionTwo("[Two-Port Data Order] 12_21\n[Mixed-Mode Order] D2,1 C2,1\n"),
         "Mixed-mode network data are not supported in line 6."},
        {versionTwo("[Two-Port Data Order] 12_21\n[Bogus]\n"),
         "[bogus] is no keyword of the Touchstone format in line 6."},
        {versionTwo("[Two-Port Data Order] 12_21\n", "1.0 0.9 -10 0.01 -90 5.0 80 0.8\n"),
         "The line ends within a value pair in line 8."},
        {"[Version] 2.0\n# GHz S MA\n[Number of Ports] 3\n", "The file states 3 ports, and 2 were given in line 3."},
        // A second order would swap N12 and N21 without a word.
        {versionTwo("[Two-Port Data Order] 12_21\n[Two-Port Data Order] 21_12\n"),
         "[two-port data order] is given twice in line 6."},
        {"[Version] 2.0\n# GHz S MA\n[Two-Port Data Order] 12_21\n[Number of Frequencies] 1\n[Network Data]\n",
         "[Number of Ports] must come before [Network Data] in line 5."},

        {"[Version] 2.0\n# GHz S MA\n[Number of Ports] 2\n[Two-Port Data Order] 12_21\n[Number of Frequencies] 1\n"
         "[Network Data]\n1 1 2 3 4 5 6 7 8\n",
         "A file of version 2 must end with [End]."},
        {"[Version] 3.0\n", "[Version] names a version other than 2.0 and 2.1, the ones this reader knows in line 1."},
        {versionTwo("[Two-Port Data Order] 12_21\n[Reference] 50 -50\n"),
         "A reference impedance must be above 0, and -50 is not in line 6."},
        {versionTwo("[Two-Port Data Order] 12_21\n",
                    "1.0 0.9 -10 5.0 80 0.01 -90 0.8 -20\n[Noise Data]\n1 2 0.5 30 0.4\n"),
         "Noise data of version 2 need [Number of Noise Frequencies] before them."},
    };
    for (const auto& [text, message] : cases) {
        TouchstoneParser parser("bad.ts");
        try {
            // Always two ports, which is what the text stating 3 ports is made to contradict.
            parser.analyse(text, 2);
            ADD_FAILURE() << text;
        } catch (const std::exception& error) {
            EXPECT_STREQ(error.what(), message) << text;
        }
    }
}

// The limit is the smallest record possible: a triangular matrix of n ports has n(n + 1) / 2
// pairs, which with the frequency makes n(n + 1) + 1 numbers. For 20000 ports that is 400,020,001.
// The check must come before a matrix is allocated, and its arithmetic must hold up to the largest
// int32_t, whose product is near 4.6e18 and far beyond 32 bits.
TEST(TouchstoneParser, APortCountThatNoRecordOfTheFileCanFillIsRefusedBeforeAnythingIsMade)
{
    // 20000 ports typed in a hurry made a matrix of 16 GB for a file of two lines.
    const std::pair<int32_t, const char*> counts[] = {
        {20000, "A record of 20000 ports holds at least 400020001 numbers, more than the whole file can hold; check "
                "the number of ports."},
        {std::numeric_limits<int32_t>::max(), "A record of 2147483647 ports holds at least"},
    };
    for (const auto& [ports, message] : counts) {
        TouchstoneParser parser("amp.s2p");
        try {
            parser.analyse("# GHz S MA\n1 0.9 -10 5.0 80 0.01 -90 0.8 -20\n", ports);
            ADD_FAILURE() << ports;
        } catch (const std::runtime_error& error) {
            // Only the beginning is compared, as the second message leaves out the number that
            // follows.
            EXPECT_THAT(error.what(), testing::StartsWith(message));
        }
    }
    // A file without any record must be refused as well, before the count of ports leads to a
    // large matrix.
    TouchstoneParser comments("comments.s2p");
    EXPECT_THROW(comments.analyse("! nothing but a comment\n", 20000), std::runtime_error);
    // A count that the file states and no dialog can take is no proposal.
    for (const char* stated : {"1e12", "-3", "nan", "2.5", "0"})
        EXPECT_EQ(TouchstoneParser::findNumberOfPorts(std::string("[Version] 2.0\n[Number of Ports] ") + stated + "\n"),
                  std::nullopt)
            << stated;
}

TEST(TouchstoneParser, NoiseParametersFollowTheNetworkData)
{
    // Version 1 knows the noise block by a frequency that does not grow; version 2 by its keyword.
    const std::string network = "1 0.9 -10 5.0 80 0.01 -90 0.8 -20\n2 0.8 -20 4.0 70 0.02 -80 0.7 -30\n";
    // A noise record is five numbers: the frequency, the minimum noise figure, magnitude and angle
    // of the optimum reflection, and the noise resistance. Its first frequency, 1, lies below the
    // last of the network, 2, which is what marks the start of the block in version 1.
    const std::string noise = "1 1.2 0.5 45 0.3\n! minimum noise figure, optimum reflection, noise resistance\n"
                              "2 1.5 0.4 50 0.35\n";
    const std::string versionOne = "# GHz S MA R 50\n" + network + noise;
    // Also shows that [Reference] may go on in the next line and that text after [End] is ignored.
    const std::string versionTwoText = "[Version] 2.0\n# GHz S MA R 50\n[Number of Ports] 2\n[Two-Port Data Order] "
                                       "21_12\n[Number of Frequencies] 2\n[Number of Noise Frequencies] 2\n"
                                       "[Reference] 50\n 50\n[Network Data]\n" +
                                       network + "[Noise Data]\n" + noise + "[End]\nanything after the end\n";
    for (const std::string& text : {versionOne, versionTwoText}) {
        const TouchstoneParser parser = parsed(text, 2);
        // The noise records must add neither matrices nor frequencies to the network data; they
        // are only counted apart.
        ASSERT_EQ(parser.getQuantity()->getNumberOfEntries(), 2u) << text;
        EXPECT_EQ(parser.getFrequencies().values.size(), 2u) << text;
        EXPECT_EQ(parser.getNumberOfNoiseFrequencies(), 2u) << text;
        // The last network record, just before the noise, is still read whole: 4.0 and 70 are its
        // second pair, N21.
        EXPECT_EQ(at(parser, 1, 1, 0), std::complex<double>(4.0, 70)) << text;
    }
    // A frequency that falls begins a noise record, and this one has four numbers where five are
    // needed.
    EXPECT_THROW(parsed("# GHz S MA\n" + network + "1 1.2 0.5 45\n", 2), std::runtime_error);
    // A frequency of a two-port that repeats is no noise record, and is refused for what it is.
    try {
        parsed("# GHz S MA\n" + network + "2 0.8 -20 4.0 70 0.02 -80 0.7 -30\n", 2);
        ADD_FAILURE();
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(), "The frequencies must increase, and 2 does not, nor is the line a noise record of "
                                   "five numbers in line 4.");
    }
    // A falling frequency followed by a single pair is no noise record, so a one-port file like
    // this is refused.
    EXPECT_THROW(parsed("1 2 3\n0.5 2 3\n", 1), std::runtime_error);
}

TEST(TouchstoneParser, ReferencesAndTriangularMatricesOfVersionTwo)
{
    // The values carry their place counted from 1: 32 is row 3, column 2, found by at(parser, 0,
    // 2, 1). The lower format lists the rows up to the diagonal, so the lines hold one, two and
    // three pairs.
    const std::string text = "[Version] 2.0\n# MHz Z RI\n[Number of Ports] 3\n[Number of Frequencies] 1\n"
                             "[Reference] 50 75\n 100\n[Matrix Format] Lower\n[Network Data]\n"
                             "10 11 -1\n 21 -2 22 -3\n 31 -4 32 -5 33 -6\n[End]\n";
    const TouchstoneParser parser = parsed(text, 3);
    // One impedance per port, in the order of the ports, gathered from both lines.
    EXPECT_EQ(parser.getReferences(), (std::vector<double>{50, 75, 100}));
    EXPECT_EQ(at(parser, 0, 2, 1), std::complex<double>(32, -5));
    // This entry is not in the file: the parser fills the other half of the matrix by mirroring,
    // so that readers of the matrix need not know the format.
    EXPECT_EQ(at(parser, 0, 1, 2), std::complex<double>(32, -5));
    EXPECT_EQ(at(parser, 0, 0, 2), std::complex<double>(31, -4));
    EXPECT_EQ(at(parser, 0, 2, 2), std::complex<double>(33, -6));
    // References stated per port become a list of three, whereas the R of an option line becomes a
    // single number.
    EXPECT_EQ(TouchstoneToResultdata::createSeriesMetadata(parser).toJson(),
              R"({"Touchstone Parameter":"Z","Reference Resistance":[50.0,75.0,100.0]})");

    // The upper format starts each row at its diagonal, with three, two and one pairs. The place
    // in the line therefore is not the column: 23 is the second pair of its line and belongs to
    // column 2.
    const std::string upper = "[Version] 2.0\n#\n[Number of Ports] 3\n[Number of Frequencies] 1\n[Matrix Format] "
                              "upper\n[Network Data]\n10 11 -1 12 -2 13 -3\n 22 -4 23 -5\n 33 -6\n[End]\n";
    const TouchstoneParser upperParser = parsed(upper, 3);
    EXPECT_EQ(at(upperParser, 0, 2, 1), std::complex<double>(23, -5));
    EXPECT_EQ(at(upperParser, 0, 1, 2), std::complex<double>(23, -5));
    EXPECT_EQ(at(upperParser, 0, 2, 0), std::complex<double>(13, -3));
}

TEST(TouchstoneImport, ThePortCountProposedComesFromTheFileFirst)
{
    // A record of n ports in full form has 2 * n * n numbers after the frequency: 4 lines of 8 are
    // 32, hence 4 ports.
    const std::string fourPorts = "# GHz S RI\n1 1 2 3 4 5 6 7 8\n 1 2 3 4 5 6 7 8\n 1 2 3 4 5 6 7 8\n"
                                  " 1 2 3 4 5 6 7 8\n";
    // A line that begins a record has an odd count of numbers, the frequency and whole pairs, and
    // a continuation line has an even one. In the second text 5 + 4 numbers make a two-port
    // record, and the five numbers after it are noise. "1 2 3 4" leaves three numbers after the
    // frequency, which are no whole pairs, so nothing is proposed.
    const std::pair<std::string, std::optional<int32_t>> texts[] = {
        {"1 2 3\n2 2 3\n", 1},
        {"# GHz S MA\n1 0.9 -10 5.0 80\n 0.01 -90 0.8 -20\n1 1 1 1 1\n", 2},
        {fourPorts, 4},
        {"! three ports\n1 1 2 3 4 5 6\n 1 2 3 4 5 6\n 1 2 3 4 5 6\n", 3},
        {versionTwo("[Two-Port Data Order] 12_21\n"), 2},
        {"no numbers here\n", std::nullopt},
        {"1 2 3 4\n", std::nullopt},
    };
    for (const auto& [text, ports] : texts)
        EXPECT_EQ(TouchstoneParser::findNumberOfPorts(text), ports) << text;
    // An upload that cannot be read proposes the count in its name, or one port: the import tells what is wrong.
    EXPECT_EQ(TouchstoneToResultdata::proposeNumberOfPorts("amp.s2p", "not an upload", 10), 2);
    // The extension "ts" holds no count, so the proposal falls back to 1.
    EXPECT_EQ(TouchstoneToResultdata::proposeNumberOfPorts("amp.ts", "not an upload", 10), 1);
    EXPECT_EQ(TouchstoneToResultdata::proposeNumberOfPorts("one.s1p", "not an upload", 10), 1);
}

TEST(TouchstoneImport, NumberOfPortsAndSeriesNameComeFromTheFileName)
{
    // The count is the number within the extension, of one digit or more, and the directories
    // before the name do not matter.
    const std::pair<const char*, int32_t> ports[] = {{"filter.s2p", 2}, {"C:/data/filter.s4p", 4}, {"x.s10p", 10}};
    for (const auto& [name, count] : ports)
        EXPECT_EQ(TouchstoneToResultdata::getNumberOfPorts(name), count) << name;
    // Without a count in the extension the call throws and does not assume one port; the fallback
    // to 1 belongs to proposeNumberOfPorts.
    for (const char* name : {"filter.txt", "filter"}) {
        try {
            TouchstoneToResultdata::getNumberOfPorts(name);
            ADD_FAILURE() << name;
        } catch (const std::invalid_argument& error) {
            EXPECT_STREQ(error.what(), "invalid stoi argument");
        }
    }
    // An empty extension ends in another type of exception. Both types derive from
    // std::logic_error, so a handler for the std::runtime_error of the parser catches neither.
    EXPECT_THROW(TouchstoneToResultdata::getNumberOfPorts("filter."), std::out_of_range);
    // The directories and the extension go, and the name gets the prefix "Dataset/"; a name
    // without either is only prefixed.
    EXPECT_EQ(TouchstoneToResultdata::deriveSeriesName("C:/measurements/amp.s2p"), "Dataset/amp");
    EXPECT_EQ(TouchstoneToResultdata::deriveSeriesName("amp"), "Dataset/amp");
}

TEST(TouchstoneImport, TheDatasetDescribesUnitsAndFormat)
{
    TouchstoneParser parser("amp.s2p");
    // analyse must come first: the metadata and the dataset are both made from what it leaves in
    // the parser.
    parser.analyse("# MHz Z RI R 75\n1 1 2 3 4 5 6 7 8\n2 1 2 3 4 5 6 7 8\n", 2);
    const bv::JsonDocument metadata = TouchstoneToResultdata::createSeriesMetadata(parser);
    DatasetDescription dataset = TouchstoneToResultdata::createDatasetDescription(parser);

    // The frequencies are the first parameter of the dataset, the axis along which the matrices
    // lie, with one value per matrix and the unit of the option line.
    const MetadataParameter& frequency = dataset.getParameters().front()->getMetadataParameter();
    EXPECT_EQ(frequency.parameterName, "Frequency");
    EXPECT_EQ(frequency.unit, "MHz");
    EXPECT_EQ(frequency.values.size(), 2u);
    EXPECT_EQ(dataset.getQuantityDescription()->getName(), "Z-Parameter");
    // The resistance stays the integer 75 in the JSON text, as the parser keeps it.
    EXPECT_EQ(metadata.toJson(), R"({"Touchstone Parameter":"Z","Reference Resistance":75})");
}

TEST(TouchstoneImport, ImpedancesAndAdmittancesCarryTheirUnitInEveryForm)
{
    // The one-port S11 = 0.3 + 0.4j at 50 Ohm, by scikit-rf (s2z, s2y), written normalised to R = 50 as version 1 does:
    // Z = 57.6923 + 61.5385j Ohm, |Z| = 84.3527 Ohm = 38.5220 dBOhm at 46.8476 deg, and Y = 1 / Z, -38.5220 dBS.
    // A magnitude in decibels of an impedance is relative to 1 Ohm, that of an admittance to 1 S, that of the other
    // kinds a ratio. The hybrid parameters' entries differ in unit, H = [[Ohm, 1], [1, S]] and G = [[S, 1], [1, Ohm]]:
    // their tuple carries none, and each entry's units are listed, row by row.
    const struct {
        // Kind and format, which are put between the frequency unit and "R 50" to form the option
        // line.
        const char* option;
        const char* pair;
        // The pair expected in the dataset, after the scaling by R.
        std::complex<double> stored;
        // The units of the two numbers of the pair, in their order; a plain ratio has an empty
        // one.
        std::vector<std::string> units;
    } cases[] = {
        {"Z RI", "1.153846153846154 1.2307692307692306", {57.6923076923077, 61.53846153846153}, {"Ohm", "Ohm"}},
        {"Z MA", "1.687054784573947 46.84761026599459", {84.35273922869735, 46.84761026599459}, {"Ohm", "deg"}},
        {"Z DB", "4.542583717601582 46.84761026599459", {38.52198380432196, 46.84761026599459}, {"dBOhm", "deg"}},
        {"Y RI", "0.4054054054054053 -0.43243243243243246", {0.008108108108108107, -0.008648648648648649}, {"S", "S"}},
        {"Y DB", "-4.542583717601582 -46.847610265994604", {-38.52198380432196, -46.847610265994604}, {"dBS", "deg"}},
        {"S DB", "-6.020599913279624 53.13010235415599", {-6.020599913279624, 53.13010235415599}, {"dB", "deg"}},
        {"S MA", "0.5 53.13010235415599", {0.5, 53.13010235415599}, {"", "deg"}}};
    // With R = 50 an impedance is multiplied, 1.153846 * 50 = 57.6923, and an admittance divided,
    // 0.405405 / 50 = 0.00810811. In decibels the factor becomes a sum: 20 * log10(50) = 33.9794,
    // so 4.5426 + 33.9794 = 38.5220 for Z and -4.5426 - 33.9794 = -38.5220 for Y. With RI both
    // numbers are scaled, with MA and DB the first alone, since a positive factor leaves the angle
    // as it is. S is a ratio and stays unchanged.
    for (const auto& [option, pair, stored, units] : cases) {
        TouchstoneParser parser("one.s1p");
        parser.analyse(std::string("# GHz ") + option + " R 50\n1 " + pair + "\n", 1);
        DatasetDescription dataset = TouchstoneToResultdata::createDatasetDescription(parser);
        // The cast to a reference throws if the dataset holds another kind of quantity, so the
        // values are never read through a wrong type.
        const auto& quantity = dynamic_cast<const QuantityDescriptionMatrix&>(*dataset.getQuantityDescription());
        EXPECT_EQ(quantity.getMetadataQuantity().tupleDescription.getTupleUnits(), units) << option;
        const std::complex<double> value = quantity.getValues().front().getValue({0, 0}).getComplex();
        // Scaling rounds, so the comparison allows a relative error of 1e-12 instead of asking for
        // equal bits.
        EXPECT_LT(std::abs(value - stored), 1e-12 * std::abs(stored)) << option << " " << value;
    }
    // Hybrid parameters exist for two ports only, hence the record of nine numbers.
    for (const char* kind : {"H", "G"})
        for (const auto& [form, units] : {std::pair("RI", std::vector<std::string>{"", ""}),
                                          std::pair("DB", std::vector<std::string>{"dB", "deg"})}) {
            TouchstoneParser parser("two.s2p");
            parser.analyse(std::string("# GHz ") + kind + " " + form + " R 50\n1 1 2 3 4 5 6 7 8\n", 2);
            DatasetDescription dataset = TouchstoneToResultdata::createDatasetDescription(parser);
            const MetadataQuantity& quantity = dataset.getQuantityDescription()->getMetadataQuantity();
            // The tuple describes what holds for all four entries: the form of the pair, and no
            // unit of a single entry.
            EXPECT_EQ(quantity.tupleDescription.getTupleUnits(), units) << kind << form;
            const bool isH = *kind == 'H';
            const std::string first = isH ? "Ohm" : "S";
            const std::string last = isH ? "S" : "Ohm";
            // Entries are numbered row by row, so 0 and 3 are the diagonal, where H has Ohm and
            // then S, and G the reverse. With RI both numbers of an entry carry its unit. With DB
            // it is appended to the decibel, "dB" + "Ohm", while the angle stays in degrees. The
            // two entries off the diagonal are ratios.
            const std::vector<std::vector<std::string>> listed =
                std::string(form) == "RI"
                    ? std::vector<std::vector<std::string>>{{first, first}, {"", ""}, {"", ""}, {last, last}}
                    : std::vector<std::vector<std::string>>{
                          {"dB" + first, "deg"}, {"dB", "deg"}, {"dB", "deg"}, {"dB" + last, "deg"}};
            for (size_t entry = 0; entry < listed.size(); ++entry)
                EXPECT_EQ(quantity.getEntryUnits(entry), listed[entry]) << kind << form << entry;
        }
    // The entries of the other kinds share the tuple's units.
    TouchstoneParser parser("two.s2p");
    parser.analyse("# GHz Z RI R 50\n1 1 2 3 4 5 6 7 8\n", 2);
    // An entry without a list of its own gives nullopt, which tells the caller to use the units of
    // the tuple.
    EXPECT_EQ(TouchstoneToResultdata::createDatasetDescription(parser)
                  .getQuantityDescription()
                  ->getMetadataQuantity()
                  .getEntryUnits(0),
              std::nullopt);
}

TEST(TouchstoneImport, TheQuantityIsNamedAfterTheParametersOfTheFile)
{
    // Impedances stored as "S-Parameter" would be plotted and queried as scattering parameters.
    const std::pair<const char*, const char*> kinds[] = {
        {"S", "S-Parameter"}, {"Y", "Y-Parameter"}, {"Z", "Z-Parameter"}, {"H", "H-Parameter"}, {"G", "G-Parameter"}};
    for (const auto& [kind, name] : kinds) {
        TouchstoneParser parser("two.s2p");
        // One two-port record serves every kind, as H and G allow no other number of ports; only
        // the letter in the option line changes the name.
        parser.analyse(std::string("# GHz ") + kind + " RI R 50\n1 1 2 3 4 5 6 7 8\n", 2);
        EXPECT_EQ(TouchstoneToResultdata::createDatasetDescription(parser).getQuantityDescription()->getName(), name);
    }
}

TEST(TouchstoneImport, AnIncompleteOrDamagedFileIsRefusedWhole)
{
    // A record cut short would leave one frequency more than matrices.
    TouchstoneParser shortRecord("cut.s2p");
    // analyseFile takes the upload as encoded text with a size and the number of ports, and does
    // the unpacking before the analysis.
    EXPECT_THROW(TouchstoneToResultdata::analyseFile(shortRecord, "eJwzVDDQs1TQNTRQMFWwMAAAEkMCdA==", 14, 2),
                 std::runtime_error);
    TouchstoneParser damaged("damaged.s2p");
    // An upload that cannot be unpacked fails before any line is read, and still with the same
    // type of exception as a fault in the text, so callers need one handler.
    EXPECT_THROW(TouchstoneToResultdata::analyseFile(damaged, "bm90IGNvbXByZXNzZWQ=", 14, 2), std::runtime_error);
    // The refusal names the file once, and then the reason, in words.
    TouchstoneParser again("cut.s2p");
    try {
        TouchstoneToResultdata::analyseFile(again, "eJwzVDDQs1TQNTRQMFWwMAAAEkMCdA==", 14, 2);
        ADD_FAILURE();
    } catch (const std::runtime_error& refusal) {
        // The name is the one given to the constructor, so a parser must be made with the name the
        // user knows. The reason after it is left open here.
        EXPECT_THAT(refusal.what(), testing::StartsWith("cut.s2p is not imported. "));
    }
}
