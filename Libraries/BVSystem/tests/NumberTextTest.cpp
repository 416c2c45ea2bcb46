/*
 * Checks the conversions between numbers and text. Random bit patterns go to text and back and are
 * held against printf, fixed texts probe what parsing takes or refuses, and tables pin the wording
 * of the advice for numbers written with a comma. The tests share no state.
 */
#include "BVSystem/Text/NumberText.h"
#include "BVSystem/Text/DecimalComma.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <random>

namespace bv {
namespace {

TEST(NumberText, RandomDoublesReadBackBitForBitAndMatchPrintf)
{
    // The fixed seed gives the same 2000 bit patterns on every run, so a failure can be repeated.
    std::mt19937_64 random(1);
    for (int i = 0; i < 2000; ++i) {
        const auto value = std::bit_cast<double>(random());
        // NaN is unequal to itself, so the comparison below would fail even for a correct round
        // trip.
        if (std::isnan(value))
            continue;
        EXPECT_EQ(NumberText::parse<double>(NumberText::toText(value)), value);

        // The largest doubles need 309 digits before the point in "%f", so a customary small
        // buffer would cut the text.
        char expected[512];
        std::snprintf(expected, sizeof expected, "%f %.3e %g", value, value, value);
        EXPECT_EQ(NumberText::toFixed(value) + " " + NumberText::toScientific(value, 3) + " " +
                      NumberText::toGeneral(value),
                  expected);
    }
}

TEST(NumberText, ParsesWholeTextsOrTheirStart)
{
    EXPECT_EQ(NumberText::parse<double>(" +1.5e3\r"), 1500.0);
    // "1e999" is beyond the largest double, about 1.8e308, and is refused rather than read as
    // infinity.
    for (const char* text : {"", " ", "+", "+-1", "1,5", "1 2", "1e999"})
        EXPECT_FALSE(NumberText::parse<double>(text)) << text;
    EXPECT_FALSE(NumberText::parse<uint64_t>("-1"));
    EXPECT_FALSE(NumberText::parse<uint16_t>("65536"));

    size_t length = 0;
    // An int ends at the point, and the length counts the leading space: " -12" is 4 characters.
    EXPECT_EQ(NumberText::parsePrefix<int>(" -12.5mm", &length), -12);
    EXPECT_EQ(length, 4U);
}

TEST(NumberText, ExplainsADecimalCommaAndNothingElse)
{
    // "1,000" may mean one or a thousand, so both spellings are offered; "0,125" cannot be a group
    // of thousands.
    const std::pair<const char*, const char*> explained[] = {
        {"1,5", "uses a decimal comma; write 1.5"},       {" -0,25 ", "uses a decimal comma; write -0.25"},
        {"4,7e-9", "uses a decimal comma; write 4.7e-9"}, {",5", "uses a decimal comma; write .5"},
        {"1,000", "uses a comma; write 1.000 or 1000"},   {"0,125", "uses a decimal comma; write 0.125"},
        {"2,", "uses a decimal comma; write 2."}};
    for (const auto& [text, explanation] : explained)
        EXPECT_EQ(NumberText::explainDecimalComma(text), explanation) << text;
    for (const char* text : {"1.5", ",", "1,5,5", "1.234,5", "abc", "1,5 mm", "max(1,5)", ""})
        EXPECT_FALSE(NumberText::explainDecimalComma(text)) << text;
}

TEST(NumberText, ExplainsADecimalCommaInAWholeNumberWithAdviceThatAWholeNumberFieldTakes)
{
    // The value decides, not the digits after the comma: "2,5e3" is 2500 and gets that advice,
    // while "4,7e-9" has no whole spelling.
    const std::pair<const char*, const char*> explained[] = {
        {"1,5", "uses a decimal comma and is not a whole number; write one such as 12"},
        {" 12,0 ", "uses a decimal comma; write 12"},
        {"-3,00", "uses a decimal comma; write -3"},
        {"1,000", "uses a comma; write 1000"},
        {"2,5e3", "uses a decimal comma; write 2500"},
        {"4,7e-9", "uses a decimal comma and is not a whole number; write one such as 12"}};
    for (const auto& [text, explanation] : explained)
        EXPECT_EQ(NumberText::explainDecimalCommaInWholeNumber(text), explanation) << text;
    for (const char* text : {"12", "1.5", "1,5,5", "abc", ""})
        EXPECT_FALSE(NumberText::explainDecimalCommaInWholeNumber(text)) << text;
}

} // namespace
} // namespace bv
