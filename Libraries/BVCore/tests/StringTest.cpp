/*
 * Checks the text helpers: splitting, replacing, trimming, wide text, escapes, numbers, regular
 * expressions, times and lines. Most cases sit on a boundary, such as empty input, a missing
 * separator or a value just out of range, and fix what the helper returns there. Where a helper
 * reports a problem through the log, a capture checks the messages too.
 */
#include "BVCore/Text/String.h"
#include "BVCore/Text/LineBuffer.h"
#include "BVCore/Text/RegexHelper.h"
#include "BVCore/Text/StringToNumericCheck.h"
#include "BVCore/Text/TimeFormatter.h"
#include "Support/Logging/LogCapture.h"

#include <gmock/gmock.h>

using namespace bv;
using namespace bv::test;
using namespace testing;
using namespace std::chrono_literals;
using namespace std::string_literals;

TEST(String, SplitKeepsOrSkipsEmptyParts)
{
    // Four separators give five parts, the empty ones at both ends included.
    EXPECT_THAT(String::split(",a,,b,", ','), ElementsAre("", "a", "", "b", ""));
    EXPECT_THAT(String::split("::a::::b:c", "::", true), ElementsAre("a", "b:c"));
    // Empty text is one empty part, which vanishes when empty parts are skipped.
    EXPECT_THAT(String::split("", ','), ElementsAre(""));
    EXPECT_THAT(String::split("", ',', true), IsEmpty());
    // An empty separator leaves the text whole.
    EXPECT_THAT(String::split("ab", ""), ElementsAre("ab"));
    EXPECT_THAT(String::split(L"a/b", L'/'), ElementsAre(L"a", L"b"));
    EXPECT_EQ(String::join(String::split(",a,,b", ','), "; "), "; a; ; b");
}

TEST(String, SearchesAndReplaces)
{
    // Inserted text is not searched again; otherwise this replacement would never end.
    EXPECT_EQ(String::replace("aaa-a", "a", "aa"), "aaaaaa-aa");
    EXPECT_EQ(String::replace("aaa", "aa", ""), "a");
    EXPECT_EQ(String::replace("ab", "", "x"), "ab");
    // Counting lets matches overlap, at 0 and 1 here, whereas the replacement above finds "aa"
    // once. An empty pattern matches at every position, the end included, hence 4.
    EXPECT_EQ(String::count("aaa", "aa"), 2u);
    EXPECT_EQ(String::count("aaa", ""), 4u);
    // Occurrences count from 1: the slashes are at 0, 2 and 3, so the third is at 3 and a fourth
    // does not exist.
    EXPECT_EQ(String::findOccurance("/a//", '/', 3), 3u);
    for (const int n : {-1, 0, 4, 5})
        EXPECT_EQ(String::findOccurance("/a//", '/', n), std::string::npos) << n;
    // The characters next to the ASCII letter ranges and the non-ASCII letters must stay
    // unchanged.
    EXPECT_EQ(String::toUpper("`azä{"), "`AZä{");
    EXPECT_EQ(String::toLower("@AZÄ["), "@azÄ[");
}

TEST(String, TrimsAndPads)
{
    EXPECT_EQ(String::trim(" \t\v a b\r\n\f"), "a b");
    EXPECT_EQ(String::trim(" \n"), "");
    EXPECT_EQ(String::removePrefixSuffix(" log {a} {b} end ", " ", "{}"), "{a} {b}");
    // The cut runs up to the first character of the last argument; if none occurs, nothing
    // remains.
    EXPECT_EQ(String::removePrefix("none", "", "{"), "");
    EXPECT_EQ(String::removeSuffix("}}", "}", "}"), "");
    // Text longer than the width is kept whole, as "long" is.
    EXPECT_EQ(String::fillPrefix("7", 3, '0') + String::fillSuffix("long", 2, '.') + String::fillSuffix("a", 2, '.'),
              "007longa.");
    EXPECT_EQ(String::ptrToHexString(reinterpret_cast<void*>(0xAB01)), "000000000000ab01");
}

TEST(String, ConvertsWideTextAndReplacesBrokenSequences)
{
    EXPECT_EQ(String::toString(L"aä€𝄞"), "aä€𝄞");
    // Conversion ends at the first null character.
    EXPECT_EQ(String::toWString("aä€𝄞\0cut"s), L"aä€𝄞");
    // A lone surrogate and a value beyond the Unicode range each become one replacement character.
    // The second one needs a 32-bit wchar_t.
    EXPECT_EQ(String::toString(std::wstring{0xD800, 0x110000}), "\uFFFD\uFFFD");
    // A stray continuation byte, a cut-off sequence, an overlong form, an encoded surrogate and an
    // invalid byte: each gives one replacement character in total, and the "!" behind it survives.
    for (const char* broken : {"\x80", "\xE2\x82", "\xC0\xAF", "\xED\xA0\x80", "\xFF"})
        EXPECT_EQ(String::toWString(broken + "!"s), L"\uFFFD!");
}

TEST(String, SmartSplitHonoursQuotesAndEscapes)
{
    LogCapture log;
    // The comma in quotes does not split, and the quotes stay in the part. The escaped quote opens
    // nothing, so the commas after it split again.
    EXPECT_THAT(String::smartSplit(R"(a,"b,\tc",\",,)", ","), ElementsAre("a", "\"b,\tc\"", "\"", "", ""));
    // Here the separator is a backslash and a t, and the \n that remains is not evaluated.
    EXPECT_THAT(String::smartSplit(R"(a\tb\t\n)", R"(\t)"), ElementsAre("a", "b", R"(\n)"));
    // The escaped null ends the reading, so ";c" is dropped and the open quote is not logged.
    EXPECT_THAT(String::smartSplit(R"(a;;"b\0;c)", ";", true, true), ElementsAre("a", "\"b"));
    EXPECT_THAT(String::smartSplit("", ","), IsEmpty());
    EXPECT_TRUE(log.isEmpty());

    // The unknown escape disappears from the part, the open quote takes in the rest with its
    // comma, and the final backslash stays.
    EXPECT_THAT(String::smartSplit(R"(a\q,"b,\)", ","), ElementsAre("a", R"("b,\)"));
    EXPECT_THAT(log.takeTexts(), ElementsAre(R"(Unknown escape character "q")", "Escape character specifier missing",
                                             "Closing quote missing"));
}

TEST(String, WritesAndReadsEscapes)
{
    LogCapture log;
    EXPECT_EQ(String::addEscapeCharacters("a\tb\n\\\t\r"), "a\\tb\\n\\t\r");
    // Unlike in smartSplit, the letter of an unknown escape is kept.
    EXPECT_EQ(String::evaluateEscapeCharacters(R"(\t\\n\q\)"), "\t\\nq\\");
    // The null itself is kept as the last character; what follows it is dropped.
    EXPECT_EQ(String::evaluateEscapeCharacters(R"(a\0b)"), "a\0"s);
    EXPECT_THAT(log.takeTexts(), SizeIs(1));
}

TEST(String, WritesNumbersForDisplay)
{
    // Integer ignores the precision, rounds halves away from zero and writes no "-0". Engineering
    // uses exponents that are multiples of three, so 0.0005 becomes 500e-6.
    const std::tuple<double, String::DisplayNumberFormat, int, const char*> cases[] = {
        {1234.5, String::Auto, 3, "1.23e+03"},      {3.14159, String::Decimal, 2, "3.14"},
        {-2.5, String::Integer, 4, "-3"},           {-0.2, String::Integer, 0, "0"},
        {1500, String::Scientific, 2, "1.50e+03"},  {-2500, String::Engineering, 2, "-2.50e3"},
        {0.012, String::Engineering, 1, "12.0e-3"}, {0.001, String::Engineering, 0, "1e-3"},
        {0.0005, String::Engineering, 0, "500e-6"}, {-0.0, String::Engineering, 2, "0"},
        {INFINITY, String::Engineering, 2, "inf"}};
    for (const auto& [value, format, precision, text] : cases) {
        EXPECT_EQ(String::numberToString(value, format, precision), text);
        EXPECT_EQ(String::stringToDisplayNumberFormat(String::toString(format)), format);
    }
    // A name that does not match exactly falls back to Decimal.
    EXPECT_EQ(String::stringToDisplayNumberFormat("scientific"), String::Decimal);
}

TEST(String, ToNumberTakesOneFiniteNumber)
{
    // Starts as true to show that a success clears it.
    bool failed = true;
    EXPECT_EQ(String::toNumber<double>(" +1.5e3\n", failed), 1500.0);
    EXPECT_FALSE(failed);
    // The leading number is returned even though the call failed, so callers must look at the flag
    // and not at the value.
    EXPECT_EQ(String::toNumber<int>("12 apples", failed), 12);
    EXPECT_TRUE(failed);
    // A negative number must not wrap around, and 2^64 is one more than the type can hold.
    for (const char* text : {"", "-1", "18446744073709551616"})
        EXPECT_TRUE(String::toNumber<uint64_t>(text, failed) == 0 && failed) << text;
    EXPECT_TRUE(String::toNumber<double>("nan", failed) == 0 && failed);
}

TEST(StringToNumericCheck, TestsTheWholeTextAndTheRange)
{
    using namespace StringToNumericCheck;
    // The bits stand for int32, int64, float and double, from high to low. 2147483648 is one too
    // large for int32, giving 0111; 1e39 is too large and 1e-50 too small for a float, giving
    // 0001.
    const std::pair<const char*, int> cases[] = {{"-2147483648", 0b1111},
                                                 {"2147483648", 0b0111},
                                                 {"9223372036854775808", 0b0011},
                                                 {"0e-400", 0b0011},
                                                 {"INF", 0b0011},
                                                 {"1e39", 0b0001},
                                                 {"1e-50", 0b0001},
                                                 {"1e400", 0},
                                                 {"1e-400", 0},
                                                 {"+1", 0},
                                                 {" 1", 0},
                                                 {"0x1", 0},
                                                 {"", 0}};
    for (const auto& [text, fits] : cases)
        EXPECT_EQ(fitsInInt32(text) << 3 | fitsInInt64(text) << 2 | fitsInFloat(text) << 1 | fitsInDouble(text), fits)
            << text;
    EXPECT_TRUE(isNotANumber("+Inf"));
    EXPECT_FALSE(isNotANumber("infinity"));
}

TEST(StringToNumericCheck, TellsATextMeantAsANumber)
{
    using StringToNumericCheck::beginsLikeNumber;
    // Full-width, Arabic-Indic, extended Arabic-Indic and Devanagari digits, as some keyboards type them.
    for (const char* text :
         {"5V", " -2,5", "\"+.5\"", ",5", "0x10", "1e400", "\xEF\xBC\x91", "\xD9\xA9", "\xDB\xB5", "\xE0\xA5\xAF"})
        EXPECT_TRUE(beginsLikeNumber(text)) << text;
    // Signs and points need a digit after them. The last three are the characters directly beside
    // a range of digits, which catch a range that is one too wide.
    for (const char* text : {"", " ", "A7", "n/a", "-", "+", ".", "e5", "\xEF\xBC\x9A", "\xD9\xAA", "\xE0\xA5\xA5"})
        EXPECT_FALSE(beginsLikeNumber(text)) << text;
}

TEST(RegexHelper, KeepsWholeMatchesOfAnyLength)
{
    // The filter changes its list in place, so the lambda works on a copy and returns it.
    const auto filter = [](std::list<std::string> entries, const std::string& pattern) {
        RegexHelper::applyRegexFilter(entries, pattern);
        return entries;
    };
    const std::string special = R"(\.^$*+?()[]{}|-/)";
    EXPECT_THAT(filter({"abc", "abcd", "a-c"}, "a.c"), ElementsAre("abc", "a-c"));
    EXPECT_THAT(filter({"aa", "ab"}, R"((.)\1)"), ElementsAre("aa"));
    EXPECT_THAT(filter({"S11", "S21"}, "(?!S1).*"), ElementsAre("S21"));
    EXPECT_THAT(filter({special, "x"}, String::escapeRegex(special)), ElementsAre(special));
    // A matcher that recurses for each character could exhaust the stack on this length.
    EXPECT_EQ(filter({std::string(200'000, 'a')}, ".*").size(), 1u);
    // A broken pattern throws even when there are no entries to test.
    EXPECT_ANY_THROW(filter({}, "("));
}

TEST(TimeFormatter, ChoosesTheLargestUnit)
{
    // Hours are the largest unit, so 25 of them do not become a day. The leading number is not
    // padded, as the next case shows.
    EXPECT_EQ(TimeFormatter::formatDuration(25h + 2min + 3s + 4ms), "25.02.03.004 h");
    EXPECT_EQ(TimeFormatter::formatDuration(61s), "1.01.000 min");
    // The sign is dropped and the 900 microseconds are cut off, not rounded.
    EXPECT_EQ(TimeFormatter::formatDuration(-1'500'900us), "1.500 s");

    // Between two time points one unit is shown, rounded down: 59,999 ms stays 59 s.
    const std::pair<std::chrono::milliseconds, const char*> spans[] = {
        {999ms, "999 ms"}, {59'999ms, "59 s"}, {60s, "1 min"}, {150min, "2 h"}};
    const std::chrono::steady_clock::time_point start;
    for (const auto& [span, text] : spans)
        EXPECT_EQ(TimeFormatter::formatDuration(start, start + span), text);
    EXPECT_THAT(TimeFormatter::createCurrentDateTimeString(),
                MatchesRegex("[A-Z][a-z]{2} [A-Z][a-z]{2} [0-9]{2} [0-9:]{8} [0-9]{4}\n"));
}

TEST(String, NextLineEndsWithTheTextAndKeepsCarriageReturns)
{
    const std::pair<std::string_view, std::vector<std::string_view>> cases[] = {
        {"", {}},
        {"\n", {""}},
        {"one", {"one"}},
        {"one\n", {"one"}},
        {"one\n\ntwo\r\nthree", {"one", "", "two\r", "three"}}};
    for (const auto& [text, expected] : cases) {
        std::vector<std::string_view> lines;
        size_t position = 0;
        // The loop tests whether there is a line, not whether it has text, so blank lines do not
        // end it. A final line feed adds no extra empty line.
        while (const std::optional<std::string_view> line = String::nextLine(text, position))
            lines.push_back(*line);
        EXPECT_EQ(lines, expected) << text;
        EXPECT_EQ(position, text.size()) << text;
    }
}

TEST(LineBuffer, GivesTheSameLinesWhereverTheReadsSplitTheStream)
{
    // Two reads cut the stream at every place, a line feed included; the third read gives the rest.
    const std::string stream = "{\"a\":1}\n\nsecond line\n\nthird";
    for (size_t cut = 0; cut <= stream.size(); ++cut) {
        LineBuffer buffer;
        std::vector<std::string> lines = buffer.append(std::string_view(stream).substr(0, cut));
        const std::vector<std::string> more = buffer.append(std::string_view(stream).substr(cut));
        lines.insert(lines.end(), more.begin(), more.end());
        // Blank lines are left out, unlike with nextLine, and "third" is held back until its line
        // feed arrives.
        EXPECT_THAT(lines, ElementsAre("{\"a\":1}", "second line")) << cut;
        EXPECT_EQ(buffer.getUnfinished(), "third") << cut;
        EXPECT_THAT(buffer.append("\n"), ElementsAre("third")) << cut;
        EXPECT_EQ(buffer.getUnfinished(), "") << cut;
    }

    LineBuffer buffer;
    EXPECT_THAT(buffer.append("half of a li"), IsEmpty());
    // Discards the half line, so the next text starts a line of its own with "ne".
    buffer.clear();
    EXPECT_THAT(buffer.append("ne\nnext\n"), ElementsAre("ne", "next"));
}
