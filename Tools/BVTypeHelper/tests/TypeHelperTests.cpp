/*
 * Checks number conversions twice over: through the static functions for single values, and
 * through the started tool's fields, where setting a text is enough to refill the fields that
 * depend on it. The base cases run one after another on the same tool, so each starts from the
 * texts and the error mark that the one before left behind. Changing the chosen width counts as an
 * input too and converts the present text again.
 */
#include "BVTypeHelper/TypeHelper.h"
#include "BVWidgets/Controls/ComboBox.h"
#include "BVWidgets/Controls/LineEdit.h"
#include "Support/Toolkit/ToolTest.h"

namespace {

using Base = TypeHelper::Base;

class TypeHelperTest : public bv::test::ToolTest {};

/// The expected texts are those of Python's int(text, base), format(value, "X") and format(value, "b").
TEST_F(TypeHelperTest, TypedValuesAppearInTheOtherBasesInWholeBytes)
{
    TypeHelper& helper = start<TypeHelper>();
    struct Case {
        Base source;
        const char* text;
        const char* decimal;
        const char* hexadecimal;
        const char* binary;
    };
    // The table keeps a pointer into this string through c_str(), so it must outlive the cases and
    // stay unchanged.
    const std::string ones(64, '1');
    const Case cases[] = {
        {Base::Decimal, "0", "0", "00", "00000000"},
        {Base::Decimal, "255", "255", "FF", "11111111"},
        {Base::Decimal, "256", "256", "0100", "0000000100000000"},
        {Base::Hexadecimal, "ff", "255", "ff", "11111111"},
        {Base::Binary, "101", "5", "05", "101"},
        {Base::Hexadecimal, "FFFFFFFFFFFFFFFF", "18446744073709551615", "FFFFFFFFFFFFFFFF", ones.c_str()},
        {Base::Decimal, "18446744073709551616", "18446744073709551616", "Invalid number format",
         "Invalid number format"},
        {Base::Decimal, "-1", "-1", "Invalid number format", "Invalid number format"}};
    // The field that is typed into keeps its text as it is, while the other two are formatted:
    // "ff" stays in lower case and gives 255, and binary "101" stays unpadded although its
    // hexadecimal is "05". The last two cases leave the decimal field marked as wrong, which the
    // checks after the loop build on.
    for (const Case& c : cases) {
        helper.getBaseField(c.source)->setText(c.text);
        EXPECT_EQ(helper.getBaseField(Base::Decimal)->text(), c.decimal) << c.text;
        EXPECT_EQ(helper.getBaseField(Base::Hexadecimal)->text(), c.hexadecimal) << c.text;
        EXPECT_EQ(helper.getBaseField(Base::Binary)->text(), c.binary) << c.text;
    }
    // The field that failed keeps its mark until an entry parses; clearing it empties what it feeds.
    helper.getBaseField(Base::Decimal)->clear();
    EXPECT_EQ(helper.getBaseField(Base::Binary)->text(), "");
    EXPECT_TRUE(helper.getBaseField(Base::Decimal)->property("ErrorForeground").toBool());
    helper.getBaseField(Base::Decimal)->setText("7");
    EXPECT_FALSE(helper.getBaseField(Base::Decimal)->property("ErrorForeground").toBool());
}

TEST_F(TypeHelperTest, SignednessIsReinterpretedAtTheChosenWidth)
{
    // An empty expected text stands for no result. 4294967296 is 2^32, one more than 32 bits can
    // hold.
    const std::tuple<bool, const char*, const char*> toSigned[] = {
        {true, "18446744073709551615", "-1"},
        {true, "9223372036854775808", "-9223372036854775808"},
        {false, "4294967295", "-1"},
        {false, "4294967296", ""},
        {false, "-1", ""}};
    for (const auto& [is64Bit, text, expected] : toSigned) {
        EXPECT_EQ(TypeHelper::unsignedToSigned(text, is64Bit).value_or(""), expected) << text;
    }
    // -2147483649 lies one below the smallest signed 32-bit value, so it has no result.
    const std::tuple<bool, const char*, const char*> toUnsigned[] = {
        {true, "-1", "18446744073709551615"},
        {false, "-1", "4294967295"},
        {false, "-2147483649", ""},
        {true, "-9223372036854775808", "9223372036854775808"}};
    for (const auto& [is64Bit, text, expected] : toUnsigned) {
        EXPECT_EQ(TypeHelper::signedToUnsigned(text, is64Bit).value_or(""), expected) << text;
    }

    TypeHelper& helper = start<TypeHelper>();
    EXPECT_EQ(helper.getUnsignedWidth()->currentText(), "64-bit");
    // At 64 bits this value is below 2^63 and reads the same with a sign; at 32 bits all its bits
    // are set, which is -1.
    helper.getUnsignedInput()->setText("4294967295");
    EXPECT_EQ(helper.getUnsignedResult()->text(), "4294967295");
    helper.getUnsignedWidth()->setCurrentText("32-bit");
    EXPECT_EQ(helper.getUnsignedResult()->text(), "-1");
    helper.getSignedWidth()->setCurrentText("32-bit");
    helper.getSignedInput()->setText("-2147483649");
    EXPECT_EQ(helper.getSignedResult()->text(), "Invalid number format");
}

} // namespace
