/*
 * Checks the RAW file reader from raw bytes to the finished table of points and variables. The
 * input comes either from real ngspice runs of an RC circuit, whose results are compared with the
 * closed formula, or from byte strings put together by hand for layouts, encodings and damage.
 * Files built by hand state in their header what the payload must then match, so a change to one
 * needs a change to the other. Refusals are compared by their full message text, which makes the
 * wording of the reader's errors part of what is tested.
 */
#include "BVSystem/Files/ScratchFolder.h"
#include "BVSystem/Processes/SystemProcess.h"
#include "SpiceLinkService/RawFile/RawFileReader.h"
#include "SpiceLinkService/Results/ResultManager.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <fstream>
#include <numbers>
#include <sstream>

using namespace bv::spiceLink;
using namespace std::string_literals;

namespace {

// 1e3 times 1e-6 gives a time constant of 1e-3 s, so a run of 5 ms covers five of them. The two
// values repeat R1 and C1 of the netlist in simulate and have to change together with it.
constexpr double resistance = 1e3, capacitance = 1e-6, tau = resistance * capacitance;

/// An RC low pass behind a unit source, solved by ngspice, which writes its RAW file as text when asked to.
std::string simulate(const std::string& analysis, bool ascii)
{
    // Declared first and so destroyed last: the folder object outlives the child process and the
    // stream that reads the result.
    const bv::ScratchFolder folder("raw-reader");
    {
        // The inner block closes the stream, which flushes the netlist to disk before ngspice is
        // started on it.
        std::ofstream circuit(folder.getPath() / "rc.cir");
        // SPICE takes the first line as the title, so a circuit line put there would be lost. "AC
        // 1" gives the source unit amplitude, which makes v(out) equal to the transfer function in
        // a sweep; "IC=0" takes effect through "uic" in the transient analyses.
        circuit << "RC low pass\nV1 in 0 DC 1 AC 1\nR1 in out 1k\nC1 out 0 1u IC=0\n" << analysis << "\n.end\n";
    }
    bv::ProcessOptions options{.program = "ngspice",
                               .arguments = {"-b", "-r", "rc.raw", "rc.cir"},
                               .workingFolder = folder.getPath(),
                               .output = bv::ProcessOptions::Output::Discard,
                               .errors = bv::ProcessOptions::Output::Discard};
    // Only the environment differs between the two formats; netlist and arguments stay the same,
    // so both must lead to the same curves.
    if (ascii)
        options.environment["SPICE_ASCIIRAWFILE"] = "1";
    bv::ChildProcess process;
    // The function returns a value, which rules out the ASSERT macros. After a failed start the
    // code goes on, finds no rc.raw and returns an empty string.
    EXPECT_TRUE(bv::SystemProcess::runApplication(options, process).isOk());
    EXPECT_EQ(process.wait(), 0);
    // Binary mode keeps the payload bytes as they are; a translation of line ends would damage
    // numbers that happen to contain such bytes.
    std::ifstream raw(folder.getPath() / "rc.raw", std::ios::binary);
    return {std::istreambuf_iterator<char>(raw), std::istreambuf_iterator<char>()};
}

// Finds a variable by its exact name, with case. An unknown name marks the test as failed but
// still returns 0, the scale's column, so the checks that follow run on the wrong curve and their
// failures are secondary.
size_t column(const RawDataset& dataset, const std::string& name)
{
    for (size_t index = 0; index < dataset.variables.size(); ++index) {
        if (dataset.variables[index].name == name)
            return index;
    }
    ADD_FAILURE() << "no variable " << name;
    return 0;
}

// Writes each character as its own byte followed by a zero byte, which is little-endian UTF-16 for
// ASCII text only. The byte order mark is not added; callers that want one start the string with
// it.
void appendUtf16(std::string& bytes, std::string_view text)
{
    for (const char c : text) {
        bytes += c;
        bytes += '\0';
    }
}

// Copies the value's bytes in the machine's own order. The argument's type sets the width, 8 bytes
// for a double and 4 for a float, so the casts and the "f" suffixes at the calls decide the layout
// of the payload.
template <typename Number>
void appendNumber(std::string& bytes, Number value)
{
    char raw[sizeof(Number)];
    std::memcpy(raw, &value, sizeof(Number));
    bytes.append(raw, sizeof(Number));
}

// Turns the outcome of a read into text: the message of the exception, or "no error" when the
// bytes were accepted. That allows one comparison to check both that a file is refused and why.
std::string what(std::string_view bytes)
{
    try {
        RawFileReader::read(bytes);
    } catch (const std::exception& error) {
        return error.what();
    }
    return "no error";
}

} // namespace

TEST(RawFileReader, TransientsOfNgspiceFollowTheChargingCurve)
{
    for (const bool ascii : {false, true}) {
        // The last number of ".tran" caps the step at 1 us, so 5 ms needs about 5000 points, well
        // above the 1000 asked for below. Without "uic" the run would begin at the operating
        // point, with the capacitor already charged and no curve to compare.
        const RawDataset dataset = RawFileReader::read(simulate(".tran 1u 5m 0 1u uic", ascii));
        ASSERT_FALSE(dataset.isComplex());
        ASSERT_GT(dataset.getPointCount(), 1000u);
        EXPECT_EQ(dataset.variables[0].type, "time");
        const size_t out = column(dataset, "v(out)");
        for (uint64_t point = 0; point < dataset.getPointCount(); ++point) {
            const double t = dataset.real(point, 0);
            ASSERT_NEAR(dataset.real(point, out), 1 - std::exp(-t / tau), 1e-4)
                << "t = " << t << (ascii ? " text" : "");
        }
        // The last time has to be the stop time of 5 ms, which shows that no points are missing at
        // the end.
        EXPECT_NEAR(dataset.real(dataset.getPointCount() - 1, 0), 5e-3, 1e-12);
    }
}

TEST(RawFileReader, EachTransientCurveCarriesTheUnitOfItsVariable)
{
    const RawDataset dataset = RawFileReader::read(simulate(".tran 1u 1m 0 1u uic", false));
    std::map<std::string, std::vector<std::string>> units;
    // The curves are collected by name because their order does not matter here. The expected map
    // has no entry for time, so the scale must not come out as a curve of its own.
    for (const DatasetDescription& curve : ResultManager::buildDatasets(dataset, {}))
        units[curve.getQuantityDescription()->getName()] =
            curve.getQuantityDescription()->getMetadataQuantity().tupleDescription.getTupleUnits();
    const std::map<std::string, std::vector<std::string>> expected{
        {"v(in)", {"V"}}, {"v(out)", {"V"}}, {"i(v1)", {"A"}}};
    EXPECT_EQ(units, expected);
}

TEST(RawFileReader, AcSweepsOfNgspiceFollowTheTransferFunction)
{
    for (const bool ascii : {false, true}) {
        const RawDataset dataset = RawFileReader::read(simulate(".ac dec 10 10 100k", ascii));
        ASSERT_TRUE(dataset.isComplex());
        // Four decades from 10 Hz to 100 kHz with ten points each, plus the first point: 4 * 10 +
        // 1 = 41.
        EXPECT_EQ(dataset.getPointCount(), 41u);
        EXPECT_EQ(dataset.variables[0].type, "frequency");
        const size_t out = column(dataset, "v(out)");
        for (uint64_t point = 0; point < dataset.getPointCount(); ++point) {
            // In a complex file the scale is stored as a complex number too; the frequency is its
            // real part.
            const double frequency = dataset.complex(point, 0).real();
            const std::complex<double> expected = 1.0 / std::complex<double>(1, 2 * std::numbers::pi * frequency * tau);
            // The tolerance is relative because the output shrinks along the sweep: at 100 kHz 2 *
            // pi * f * tau is about 628, which leaves a magnitude near 1.6e-3.
            ASSERT_LT(std::abs(dataset.complex(point, out) - expected), 1e-9 * std::abs(expected))
                << "f = " << frequency << (ascii ? " text" : "");
        }
    }
}

/// What LTspice itself writes: a UTF-16 header, times as doubles and the other values as floats, beginning at zero.
TEST(RawFileReader, Utf16HeadersWithFloatValuesStartingAtZeroGiveTheSameTable)
{
    const int points = 200;
    std::string bytes = "\xFF\xFE";
    appendUtf16(bytes, "Title: * rc\nFlags: real forward\nNo. Variables: 3\nNo. Points: " + std::to_string(points) +
                           "\nVariables:\n\t0\ttime\ttime\n\t1\tV(in)\tvoltage\n\t2\tV(out)\tvoltage\nBinary:\n");
    for (int point = 0; point < points; ++point) {
        const double t = point * 1e-5;
        // One point takes 8 + 4 + 4 = 16 bytes, so the 200 points fill 3200 bytes. The header does
        // not state these widths; the reader has to find them from the size.
        appendNumber(bytes, t);
        appendNumber(bytes, point == 0 ? 0.0f : 1.0f);
        appendNumber(bytes, static_cast<float>(1 - std::exp(-t / tau)));
    }
    const RawDataset dataset = RawFileReader::read(bytes);
    ASSERT_EQ(dataset.getPointCount(), static_cast<uint64_t>(points));
    ASSERT_EQ(dataset.getVariableCount(), 3u);
    EXPECT_EQ(dataset.variables[2].name, "V(out)");
    for (int point = 0; point < points; ++point) {
        const double t = point * 1e-5;
        EXPECT_DOUBLE_EQ(dataset.real(point, 0), t);
        // Times come back exactly, as they were stored as doubles. The float column is rounded by
        // up to about 3e-8 for values just below one, hence the tolerance of 1e-7.
        EXPECT_NEAR(dataset.real(point, 2), 1 - std::exp(-t / tau), 1e-7);
    }
}

TEST(RawFileReader, PayloadsShrinkFromSixteenBitUnitsOnlyWhenTheirOwnSizeDoesNotFit)
{
    // Integer times and signals that are zero at first: most bytes are zero, but the payload fits as it stands.
    std::string header = "\xFF\xFE";
    appendUtf16(header, "Flags: real\nNo. Variables: 3\nNo. Points: 100\nVariables:\n0 time time\n1 V(a) voltage\n"
                        "2 V(b) voltage\nBinary:\n");
    std::string payload;
    for (int point = 0; point < 100; ++point) {
        // A point takes 16 bytes and the payload 1600, which fits three variables by 100 points.
        // The many zero bytes must not lead the reader to drop every second one.
        appendNumber(payload, static_cast<double>(point));
        appendNumber(payload, point < 90 ? 0.0f : 1.0f);
        appendNumber(payload, point < 90 ? 0.0f : static_cast<float>(point));
    }
    // The same payload with a zero byte behind every byte.
    std::string widened;
    // Widening doubles the payload to 3200 bytes, or 32 per point. Four doubles per point would
    // fill that size as well, so the check for three variables below matters: it shows that the
    // zeros were removed and no fourth column was made up.
    for (const char byte : payload) {
        widened += byte;
        widened += '\0';
    }
    for (const std::string& data : {payload, widened}) {
        const RawDataset dataset = RawFileReader::read(header + data);
        ASSERT_EQ(dataset.getVariableCount(), 3u);
        for (int point = 0; point < 100; ++point) {
            ASSERT_EQ(dataset.real(point, 0), point);
            ASSERT_EQ(dataset.real(point, 2), point < 90 ? 0 : point);
        }
    }
}

TEST(RawFileReader, LayoutFollowsThePayloadSize)
{
    // Every case has ten points, so a tenth of the size is one point. 160 gives 16 = 8 + 2 * 4, a
    // double time with two floats; 200 gives 20 = 8 + 3 * 4, one variable more than declared; 80
    // gives 8 = 2 * 4, one fewer and no double time. Complex values take two numbers each: 24 = 3
    // * 2 * 4 and 48 = 3 * 2 * 8. 81 bytes do not divide into ten points and give no layout.
    const struct {
        uint64_t size, variables;
        bool complex, preferFloat;
        std::optional<BinaryLayout> layout;
    } cases[] = {
        {160, 3, false, false, BinaryLayout{true, 4, 3}},
        {240, 3, false, false, BinaryLayout{true, 8, 3}},
        {80, 3, false, false, BinaryLayout{false, 4, 2}},
        {200, 3, false, false, BinaryLayout{true, 4, 4}},
        {240, 3, true, true, BinaryLayout{false, 4, 3}},
        {480, 3, true, false, BinaryLayout{false, 8, 3}},
        {81, 3, false, false, std::nullopt},
    };
    for (const auto& [size, variables, complex, preferFloat, layout] : cases) {
        const std::optional<BinaryLayout> found =
            RawFileReader::inferBinaryLayout(size, variables, 10, complex, preferFloat);
        // Has to be an ASSERT: once both sides agree, the test of layout below also guards the
        // access to found.
        ASSERT_EQ(found.has_value(), layout.has_value()) << size;
        if (layout) {
            EXPECT_EQ(found->timeAsDouble, layout->timeAsDouble) << size;
            EXPECT_EQ(found->valueBytes, layout->valueBytes) << size;
            EXPECT_EQ(found->variableCount, layout->variableCount) << size;
        }
    }
}

TEST(RawFileReader, TextValuesAcceptBlankLinesTokensAndDecimalCommas)
{
    // The header leaves out "No. Variables", so the count of two comes from the variable lines.
    // The values mix a decimal comma, a blank line within a point, a word before the number and a
    // closing semicolon; none of them may shift a value to another variable.
    const std::string text = "Flags: real\nNo. Points: 2\nVariables:\n 0 time time\n 1 V(a) voltage\nValues:\n"
                             "0\t0,5\n\n\tva 1.5;\n\n1 1.0\n 2,5;\n";
    const RawDataset dataset = RawFileReader::read(text);
    ASSERT_EQ(dataset.getVariableCount(), 2u);
    EXPECT_EQ(dataset.real(0, 0), 0.5);
    EXPECT_EQ(dataset.real(0, 1), 1.5);
    EXPECT_EQ(dataset.real(1, 0), 1.0);
    EXPECT_EQ(dataset.real(1, 1), 2.5);
    EXPECT_EQ(RawFileReader::parseComplex("(1.5, -2)"), std::complex<double>(1.5, -2));

    // The same values after a UTF-16 header, with CR LF line ends, as LTspice writes a text RAW file.
    std::string wide = "\xFF\xFE";
    // In a complex file the comma separates the real from the imaginary part, with or without
    // brackets: "0.25,-0.5" is 0.25 - 0.5i, whereas "2,5" in the real file above is 2.5.
    appendUtf16(wide, "Flags: complex\r\nNo. Points: 2\r\nVariables:\r\n 0 frequency frequency\r\n 1 V(a) voltage\r\n"
                      "Values:\r\n0\t1.0,0.0\r\n\t(0.5,-0.25)\r\n1\t2.0,0\r\n\t0.25,-0.5\r\n");
    const RawDataset complex = RawFileReader::read(wide);
    ASSERT_TRUE(complex.isComplex());
    EXPECT_EQ(complex.complex(0, 1), std::complex<double>(0.5, -0.25));
    EXPECT_EQ(complex.complex(1, 0), std::complex<double>(2.0, 0));
    EXPECT_EQ(complex.complex(1, 1), std::complex<double>(0.25, -0.5));
}

TEST(RawFileReader, AValueIsReadWholeOrRefusedByItsVariablePointAndLine)
{
    const std::string header = "Flags: real\nNo. Points: 2\nVariables:\n 0 time time\n 1 V(out) voltage\nValues:\n";
    const auto file = [&](std::string_view value) {
        return header + "0\t0\n\t1\n1\t1e-3\n\t" + std::string(value) + "\n";
    };
    // "1,000" is refused where "4,7" is accepted further down, because three digits behind the
    // comma may be a group of thousands. "1.0,0.0" would be a pair in a complex file but is no
    // value in a real one. 1e999 is beyond the range of a double, and a lone ";" leaves nothing to
    // read.
    const std::pair<std::string, std::string> refused[] = {
        {"1.5abc", "\"1.5abc\" is no number"},
        {"1.0,0.0", "\"1.0,0.0\" is no number"},
        {"1,000", "\"1,000\" is no number: its comma may be a decimal comma or group thousands"},
        {"1,2,3", "\"1,2,3\" is no number"},
        {",5", "\",5\" is no number"},
        {"(1,5", "\"(1,5\" is no number"},
        {"1e999", "\"1e999\" is no number"},
        {"-nan", "\"-nan\" is no finite number"},
        {";", "\"\" is no number"},
    };
    for (const auto& [value, reason] : refused)
        EXPECT_EQ(what(file(value)), "The value of V(out) at point 2, on line 10, cannot be read: " + reason) << value;
    EXPECT_EQ(what(header + "0\t0\n\t1\n1x\t1\n\t2\n"),
              "Failed to parse point index in ASCII data, on line 9: \"1x\t1\"");

    // 1e-320 lies below the smallest normal double but can still be represented with fewer digits,
    // so it must not be refused as out of range the way 1e999 is.
    const std::pair<std::string, double> accepted[] = {
        {"+2.5e-3", 2.5e-3}, {"4,7", 4.7}, {"0,25;", 0.25}, {"1e-320", 1e-320}};
    for (const auto& [value, number] : accepted)
        EXPECT_EQ(RawFileReader::read(file(value)).real(1, 1), number) << value;

    // The same refusal after a UTF-16 header counts the header's lines.
    std::string wide = "\xFF\xFE";
    appendUtf16(wide, "Flags: complex\r\nNo. Points: 1\r\nVariables:\r\n 0 frequency frequency\r\n 1 V(a) voltage\r\n"
                      "Values:\r\n0\t1.0,0.0\r\n\t(0.5,-0.25x)\r\n");
    EXPECT_EQ(what(wide), "The value of V(a) at point 1, on line 8, cannot be read: \"-0.25x\" is no number");
}

TEST(RawFileReader, TruncatedAndAbsurdFilesAreRefused)
{
    const std::string header =
        "Flags: real\nNo. Variables: 2\nNo. Points: 3\nVariables:\n0 time time\n1 v(a) voltage\n";
    std::string binary = header + "Binary:\n";
    // The six doubles 0 to 5 fill three points of two variables, 48 bytes, so the last value,
    // variable 1 of point 2, is 5.
    for (int value = 0; value < 6; ++value)
        appendNumber(binary, static_cast<double>(value));
    const std::string values = header + "Values:\n0 0\n 1\n1 1\n 2\n2 2\n 3\n";
    // The undamaged file must be readable first; otherwise the refusals below could have another
    // cause than the damage.
    ASSERT_EQ(RawFileReader::read(binary).real(2, 1), 5.0);
    std::string withNaN = binary;
    const double nan = std::nan("");
    // Three doubles before the end is the fourth of the six values: variable 1 of the second
    // point, which the message calls v(a) at point 2.
    std::memcpy(withNaN.data() + withNaN.size() - 3 * sizeof(double), &nan, sizeof(double));
    ASSERT_EQ(RawFileReader::read(values).real(2, 1), 3.0);

    // Cutting 3 bytes leaves 45 of 48; cutting 4 characters from the text drops the last value
    // line and the line end before it. Counts of 4e9 by 4e9 make 1.6e19 values, which still fits
    // 64 bits, but their size in bytes does not and must not wrap round to a small number. A count
    // of twenty nines is too large for 64 bits and is refused as no whole number.
    const std::pair<std::string, std::string> cases[] = {
        {binary.substr(0, binary.size() - 3), "Binary payload too short: expected 48 bytes, got 45"},
        {values.substr(0, values.size() - 4), "Unexpected EOF in ASCII data (variable lines)"},
        {header, "RAW header missing 'Binary:' or 'Values:' marker"},
        {"Flags: real\nNo. Points: 3\nBinary:\n" + std::string(48, '\0'), "The RAW file declares no variables"},
        {"No. Variables: 2\nNo. Points: -1\nBinary:\n", "RAW header: No. Points is negative (-1)"},
        {"No. Variables: 4000000000\nNo. Points: 4000000000\nVariables:\n0 t time\nBinary:\n1234",
         "Binary payload too short: expected more than 18446744073709551615 bytes, got 4"},
        {"No. Variables: 99999999999999\nNo. Points: 99999999999999\nVariables:\n0 t time\nValues:\n0 1\n",
         "RAW header counts exceed the text data: No. Points=99999999999999 No. Variables=99999999999999 for 4 bytes"},
        {header + "Values:\nx 0\n 1\n1 1\n 2\n2 2\n 3\n",
         "Failed to parse point index in ASCII data, on line 8: \"x 0\""},
        {"No. Points: 99999999999999999999\nBinary:\n",
         "RAW header: No. Points is \"99999999999999999999\", which is no whole number"},
        {"No. Points: 3 points\nBinary:\n", "RAW header: No. Points is \"3 points\", which is no whole number"},
        {"Variables:\n0x t time\nBinary:\n",
         "RAW header: the variable line \"0x t time\" does not begin with the variable's index"},
        {header + "Values:\n0 0\n 1\n1 1\n nan\n2 2\n 3\n",
         "The value of v(a) at point 2, on line 11, cannot be read: \"nan\" is no finite number"},
        {header + "Values:\n0 0\n 1\n1 1\n 2\n2 inf\n 3\n",
         "The value of time at point 3, on line 12, cannot be read: \"inf\" is no finite number"},
        {withNaN, "The RAW file holds a value of v(a) that is not a finite number, at point 2"},
    };
    for (const auto& [bytes, message] : cases)
        EXPECT_EQ(what(bytes), message);

    std::string utf16 = "\xFF\xFE";
    appendUtf16(utf16, "Flags: real\nNo. Variables: 2\nNo. Points: 1000000000\nVariables:\n0 t time\n1 v voltage\n"
                       "Binary:\n");
    // The payload holds no zero bytes, so it cannot pass for one widened to 16-bit units; 64 bytes
    // cannot hold 1e9 points in any layout.
    utf16 += std::string(64, '\1');
    EXPECT_EQ(what(utf16), "Cannot reconcile payload size (64 bytes) with header counts: No. Points=1000000000 "
                           "No. Variables=2 Flags=real");
    std::string unmarked = "\xFF\xFE";
    // The marker is indented here and does not count: it has to stand at the beginning of its
    // line.
    appendUtf16(unmarked, "Flags: real\nNo. Points: 1\n  Binary:\n");
    EXPECT_EQ(what(unmarked), "UTF-16 RAW: missing 'Binary:' or 'Values:' marker in header");
}

TEST(RawFileReader, EveryCutOfAnNgspiceFileIsRefused)
{
    std::vector<std::string> files;
    for (const bool ascii : {false, true}) {
        // Coarse steps keep these files short. Each prefix is read from its first byte, so the
        // work grows with the square of the length.
        files.push_back(simulate(".tran 0.1m 1m 0 0.1m uic", ascii));
        files.push_back(simulate(".ac dec 2 10 1k", ascii));
    }
    std::string utf16 = "\xFF\xFE";
    appendUtf16(utf16, "Flags: real\nNo. Variables: 2\nNo. Points: 8\nVariables:\n0 t time\n1 v voltage\nBinary:\n");
    for (int point = 0; point < 8; ++point) {
        // A point takes 12 bytes and the payload 96. Cut to 64 bytes it has 8 per point, which is
        // also the size of two floats, an example of a cut that can still be read.
        appendNumber(utf16, point * 1e-3);
        appendNumber(utf16, static_cast<float>(point));
    }

    // Each cut is read from a buffer of its own size, so that a read past its end shows under the address sanitizer.
    for (const std::string& file : files) {
        // The whole file must be accepted, or the refusal of its cuts would prove nothing.
        ASSERT_EQ(what(file), "no error");
        // The loop ends one short of the full size, so even the loss of the last byte has to be
        // noticed.
        for (size_t length = 0; length < file.size(); ++length)
            EXPECT_NE(what(file.substr(0, length)), "no error") << length << " of " << file.size() << " bytes";
    }
    // Of a UTF-16 file the payload's size decides the layout, so a payload cut to the size of another layout is read
    // with that layout; only the read must stay inside the buffer.
    for (size_t length = 0; length < utf16.size(); ++length)
        what(utf16.substr(0, length));
}

TEST(RawFileReader, EncodingIsTakenFromTheMarkOrFromTheShareOfZeroBytes)
{
    std::string little;
    appendUtf16(little, "Title: x\nFlags: y\n");
    // The s suffix makes a std::string of the literal's full length; as a plain C string it would
    // end at the first zero byte and be empty.
    std::string big = "\0T\0i\0t\0l\0e\0:\0 \0x"s;
    // A mark decides alone, even with no zero byte behind it. Without one the share of zeros
    // counts, but only in enough text: the 16 bytes of big are recognised, while the first 14
    // bytes of little, half of them zeros too, are taken as narrow.
    const std::pair<std::string, RawTextEncoding> cases[] = {
        {"\xFF\xFEzz", RawTextEncoding::Utf16LittleEndian},
        {"\xFE\xFF", RawTextEncoding::Utf16BigEndian},
        {"abc", RawTextEncoding::Narrow},
        {little, RawTextEncoding::Utf16LittleEndian},
        {big, RawTextEncoding::Utf16BigEndian},
        {little.substr(0, 14), RawTextEncoding::Narrow},
        {"Title: plain eight-bit text\n", RawTextEncoding::Narrow},
    };
    for (const auto& [bytes, encoding] : cases)
        EXPECT_EQ(RawFileReader::detectEncoding(bytes), encoding) << bytes;
}
